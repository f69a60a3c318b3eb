#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/Gun.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "flow/InicializaFase.h"
#include "game/LevelRows.h"
#include "game/WeaponRows.h"
#include "flow/SaveKeys.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/app/Camera.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// The game as it ships: the data folder of the source tree, read by the whole runtime on a
// fresh store. Every problem the loaders find lands in `reports`.
class ShippedScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RuntimeSettings settings;
        settings.assetsDir = GameRuntime::defaultAssetsDir();
        settings.saveDir = saveDir.path();
        settings.storeKey = "content-test-key";
        settings.report = [this](const std::string& line) { reports.push_back(line); };
        auto made = GameRuntime::create(settings);
        ASSERT_TRUE(made.ok()) << made.message();
        runtime = std::move(made.value());
        const Status started = runtime->start();
        ASSERT_TRUE(started.ok()) << started.message() << "\n" << allReports();
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->tick(1.0f / 60.0f);
    }
    Engine& engine() { return runtime->engine(); }
    int activeScene() { return engine().scenes().GetActiveScene().buildIndex; }
    std::string allReports() const {
        std::string all;
        for (const std::string& r : reports) all += r + "\n";
        return all;
    }
    // Loads a scene the way the game does and runs its first frames.
    void load(int index) {
        ASSERT_TRUE(engine().scenes().LoadScene(index));
        frames(3);
        ASSERT_EQ(activeScene(), index) << allReports();
    }

    test::TempDir saveDir;
    std::vector<std::string> reports;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(ShippedScenesTest, EverySceneOfTheBuildListLoadsWithoutAMessage) {
    const auto& list = engine().scenes().buildList();
    ASSERT_EQ(list.size(), 21u);
    for (const SceneEntry& entry : list) {
        SCOPED_TRACE(entry.name);
        load(entry.buildIndex);
        EXPECT_TRUE(reports.empty()) << allReports();
        reports.clear();
    }
}

TEST_F(ShippedScenesTest, EachLevelHoldsItsRowOfTheLevelTableAndThePlayersTools) {
    static const char* const kDisplay[] = {"goldUI",       "humanLeftUI",    "zombieLeftUI", "txt_Level", "PausePanel",
                                           "PauseButton",  "BtnPauseReturn", "FireButton",   "WeaponButton",
                                           "ScopeButton",  "txtAmmo",        "txtWeapon"};
    // Weapons the player does not own leave the holder as a level wakes: own them all.
    for (const WeaponRow& w : WeaponRows::rows()) {
        if (w.sold()) runtime->store().SetString(w.ownedKey, SaveKeys::kOwnedValue);
    }
    for (const LevelRow& row : LevelRows::rows()) {
        SCOPED_TRACE("Level" + std::to_string(row.level));
        // Checked as the scene stands after its load notification, before its first frame
        // hides the pause panel and the loading bar.
        ASSERT_TRUE(engine().scenes().LoadScene(row.level));
        engine().scenes().runPending();
        ASSERT_EQ(activeScene(), row.level) << allReports();
        for (const char* name : kDisplay) EXPECT_NE(engine().Find(name), nullptr) << name;
        EXPECT_NE(engine().Find("LoadingBarSlider"), nullptr);

        frames(2);
        EXPECT_EQ(engine().FindGameObjectsWithTag("Human").size(), static_cast<std::size_t>(row.humans));
        EXPECT_EQ(engine().FindGameObjectsWithTag("Zombie").size(), static_cast<std::size_t>(row.zombies));

        GameObject* camera = engine().FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        auto* holder = engine().FindObjectOfType<WeaponSwitch>();
        ASSERT_NE(holder, nullptr);
        const auto& weapons = holder->gameObject().transform().children();
        // Every weapon row's object, in row order, and nothing else.
        ASSERT_EQ(weapons.size(), WeaponRows::kCount);
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            const WeaponRow& w = WeaponRows::rows()[i];
            EXPECT_EQ(weapons[i]->gameObject().name(), w.key);
            EXPECT_TRUE(weapons[i]->gameObject().CompareTag(w.key));
            const Gun* gun = weapons[i]->gameObject().GetComponent<Gun>();
            ASSERT_NE(gun, nullptr) << w.key;
            EXPECT_FLOAT_EQ(gun->reloadTime, w.reloadTime) << "the row's reload time, written into the scene";
        }
        EXPECT_TRUE(weapons[0]->gameObject().activeSelf());
        // The display of the weapon in hand: every level opens with the full pistol.
        const GameObject* ammo = engine().Find("txtAmmo");
        const GameObject* weaponName = engine().Find("txtWeapon");
        ASSERT_TRUE(ammo && weaponName);
        EXPECT_EQ(ammo->GetComponent<Text>()->text, "9");
        EXPECT_EQ(weaponName->GetComponent<Text>()->text, "PISTOL");

        auto* bootstrap = engine().FindObjectOfType<InicializaFase>();
        ASSERT_NE(bootstrap, nullptr);
        EXPECT_EQ(bootstrap->fase, row.level);
        EXPECT_TRUE(reports.empty()) << allReports();
        reports.clear();
    }
}

// The weapon's labels at the bottom left stay on the screen and clear of the counters and
// the controls, on a wide phone, the reference screen and a squarer tablet.
TEST_F(ShippedScenesTest, TheWeaponLabelsSitClearOfTheOtherControls) {
    load(1);
    const char* const others[] = {"goldUI",     "humanLeftUI",  "zombieLeftUI", "txt_Level",
                                  "FireButton", "WeaponButton", "ScopeButton",  "PauseButton"};
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (const Vec2 screen : {Vec2(2400, 1080), Vec2(1280, 720), Vec2(1024, 768), Vec2(800, 600)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        std::vector<Rect> mine;
        for (const char* name : {"txtAmmo", "txtWeapon"}) {
            const GameObject* o = engine().Find(name);
            ASSERT_NE(o, nullptr) << name;
            const Rect r = RectLayout::rectOf(*o, screen);
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_LE(r.y + r.height, screen.y) << name;
            EXPECT_GT(r.height, 0.0f) << name;
            mine.push_back(r);
            for (const char* other : others) {
                const GameObject* w = engine().Find(other);
                ASSERT_NE(w, nullptr) << other;
                EXPECT_FALSE(overlap(r, RectLayout::rectOf(*w, screen))) << name << " and " << other;
            }
        }
        EXPECT_FALSE(overlap(mine[0], mine[1])) << "the cartridges over the name";
        EXPECT_LT(mine[0].y, mine[1].y);
    }
}

// On a fresh store the selection shows fourteen rows captioned 1 to 14, only the first open.
TEST_F(ShippedScenesTest, TheLevelSelectionListsTheFourteenLevelsWithTheFirstOpen) {
    load(15);
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        GameObject* row = engine().Find("LevelButton" + std::to_string(n));
        ASSERT_NE(row, nullptr);
        Text* caption = row->GetComponentInChildren<Text>(true);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, std::to_string(n));
        Button* press = row->GetComponentInChildren<Button>(true);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->interactable, n == 1);
    }
}

GameObject* childTagged(GameObject& parent, const std::string& tag) {
    for (Transform* child : parent.transform().children()) {
        if (child->gameObject().CompareTag(tag)) return &child->gameObject();
    }
    return nullptr;
}

// Level 10 places all nine zombie templates; level 14 holds its own ten copies of them.
TEST_F(ShippedScenesTest, TheZombiesTheLevelsHoldAreCompleteZombies) {
    for (int level : {10, 14}) {
        SCOPED_TRACE("Level" + std::to_string(level));
        load(level);
        const auto zombies = engine().FindGameObjectsWithTag("Zombie");
        ASSERT_FALSE(zombies.empty());
        for (GameObject* z : zombies) {
            SCOPED_TRACE(z->name());
            EXPECT_NE(z->GetComponent<CapsuleCollider>(), nullptr);
            Rigidbody* body = z->GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->freezeRotation);
            AudioSource* source = z->GetComponent<AudioSource>();
            ASSERT_NE(source, nullptr);
            EXPECT_FALSE(source->clip.empty());
            Animator* animator = z->GetComponent<Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(animator->controller, "zombie");
            Target* target = z->GetComponent<Target>();
            ASSERT_NE(target, nullptr);
            EXPECT_FLOAT_EQ(target->health, 100.0f);
            ASSERT_NE(target->healthBar.get(), nullptr);
            ASSERT_NE(target->gameCanvas.get(), nullptr);
            EXPECT_NEAR(target->gameCanvas->transform().position().y - z->transform().position().y, 2.8f, 1e-4f);
            EXPECT_NE(target->bloodSplater.get(), nullptr);
            GameObject* head = childTagged(*z, "ZombieHead");
            ASSERT_NE(head, nullptr);
            EXPECT_NE(head->GetComponent<Collider>(), nullptr);
        }
    }
}

// A player can start shooting at once: from the camera's first view every zombie's head is
// on screen and the first thing a ray toward it meets is that zombie.
TEST_F(ShippedScenesTest, TheStartingViewSeesEveryZombieWithNothingBetween) {
    for (const LevelRow& row : LevelRows::rows()) {
        SCOPED_TRACE("Level" + std::to_string(row.level));
        load(row.level);
        Camera* camera = Camera::main(engine());
        ASSERT_NE(camera, nullptr);
        PhysicsWorld* physics = engine().module<PhysicsWorld>();
        ASSERT_NE(physics, nullptr);
        const Vec3 eye = camera->transform().position();
        for (GameObject* z : engine().FindGameObjectsWithTag("Zombie")) {
            SCOPED_TRACE(z->name());
            GameObject* head = childTagged(*z, "ZombieHead");
            ASSERT_NE(head, nullptr);
            const Vec3 aim = head->transform().position();
            const Vec3 v = camera->WorldToViewportPoint(aim);
            EXPECT_GT(v.z, 0.0f);
            EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << v.x << ", " << v.y;
            const Vec3 toHead = aim - eye;
            const float distance = glm::length(toHead);
            const auto hit = physics->Raycast(eye, toHead / distance, distance + 1.0f);
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->body, z) << hit->collider->gameObject().name();
        }
    }
}

// Each of the first three levels shows its own part of the town in its own weather: the
// main street on a clear morning, the market at sunrise, the roadworks in the rain. The
// dressing is looks only: nothing in it is hit or walked against.
TEST_F(ShippedScenesTest, TheFirstLevelsEachShowTheirOwnPartOfTownAndWeather) {
    struct Seen {
        Color sky;
        float fog = 0.0f, rain = 0.0f;
        std::size_t dressing = 0;
    };
    std::vector<Seen> seen;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        load(level);
        const Environment* env = Environment::find(engine());
        ASSERT_NE(env, nullptr);
        Seen s{env->skyColor, env->fogDensity, env->rain, 0};
        if (GameObject* district = engine().Find("Bairro")) {
            EXPECT_EQ(district->GetComponentInChildren<Collider>(), nullptr);
            s.dressing = district->GetComponents<MeshRenderer>().size();
        }
        seen.push_back(s);
    }
    EXPECT_EQ(seen[0].dressing, 0u) << "the main street as the shared scenery has it";
    EXPECT_GT(seen[1].dressing, 50u) << "market stalls and bunting";
    EXPECT_GT(seen[2].dressing, 50u) << "barriers, cones, a digger and puddles";
    EXPECT_EQ(seen[0].rain, 0.0f);
    EXPECT_EQ(seen[1].rain, 0.0f);
    EXPECT_GT(seen[2].rain, 0.0f);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const Color& a = seen[i].sky;
            const Color& b = seen[j].sky;
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.15f) << i + 1 << " and " << j + 1;
        }
    }
}

// Whether a solid piece of the town (a collider without a body: buildings, walls, signs)
// stands on the line from `eye` to `point`. Bodies (people, vans, zombies) are passed through.
bool townHides(PhysicsWorld& physics, const Vec3& eye, const Vec3& point) {
    const Vec3 toPoint = point - eye;
    float left = glm::length(toPoint);
    const Vec3 dir = toPoint / left;
    Vec3 from = eye;
    while (left > 0.0f) {
        const auto hit = physics.Raycast(from, dir, left);
        if (!hit) return false;
        if (!hit->rigidbody) return true;
        const float past = hit->distance + 0.05f;
        from += dir * past;
        left -= past;
    }
    return false;
}

// Where the HUD covers the world, in viewport units (0..1, y up), on 16:9 and 4:3 screens:
// the first-person weapon and the fire, weapon and scope controls at the bottom right, the
// counters at the top left and the level's number at the top.
bool underTheHud(const Vec3& v) {
    return (v.x > 0.56f && v.y < 0.38f) || (v.x > 0.73f && v.y < 0.48f) || (v.x < 0.1f && v.y > 0.78f) ||
           (v.x > 0.44f && v.x < 0.56f && v.y > 0.83f);
}

// What a loss must not hide: with the zombies held back, every human walks to the vans for
// a minute (longer from a far start), sampled every half second. From the level's vantage point each human (feet
// and head) and each van stays on a 4:3 screen, the narrowest landscape one (a wider one
// only shows more at the sides), clear of its outer 5 % and of the HUD, with nothing of
// the town in front.
TEST_F(ShippedScenesTest, TheStartingViewFollowsEveryHumansWayToTheVans) {
    constexpr float kMargin = 0.05f;
    for (const LevelRow& row : LevelRows::rows()) {
        SCOPED_TRACE("Level" + std::to_string(row.level));
        load(row.level);
        Camera* camera = Camera::main(engine());
        ASSERT_NE(camera, nullptr);
        camera->aspect = 4.0f / 3.0f;
        PhysicsWorld* physics = engine().module<PhysicsWorld>();
        ASSERT_NE(physics, nullptr);
        for (const char* tag : {"Zombie", "zombie"}) {
            for (GameObject* z : engine().FindGameObjectsWithTag(tag)) z->SetActive(false);
        }
        const Vec3 eye = camera->transform().position();
        std::vector<Vec3> starts;
        for (GameObject* h : engine().FindGameObjectsWithTag("Human")) starts.push_back(h->transform().position());
        float walked = 0.0f, nearestToAVan = 1e9f;

        auto inView = [&](const Vec3& p, const std::string& what) {
            const Vec3 v = camera->WorldToViewportPoint(p);
            const bool onScreen = v.z > camera->nearClipPlane && v.x >= kMargin && v.x <= 1.0f - kMargin &&
                                  v.y >= kMargin && v.y <= 1.0f - kMargin && !underTheHud(v);
            const bool clear = !townHides(*physics, eye, p);
            EXPECT_TRUE(onScreen && clear) << what << " at (" << p.x << ", " << p.y << ", " << p.z << "): viewport ("
                                           << v.x << ", " << v.y << ", " << v.z << ")" << (clear ? "" : ", hidden");
            return onScreen && clear;
        };
        float startNearest = -1.0f;
        // A minute, or up to two and a half where the humans start far from the vans.
        for (int sample = 0; sample <= 300 && !(sample > 120 && nearestToAVan < 4.0f); ++sample) {
            if (sample > 0) frames(30);
            const auto humans = engine().FindGameObjectsWithTag("Human");
            const auto vans = engine().FindGameObjectsWithTag("Furgao");
            ASSERT_EQ(humans.size(), starts.size()) << "at " << static_cast<float>(sample) * 0.5f << " s";
            bool seen = true;
            for (std::size_t i = 0; i < humans.size(); ++i) {
                const Vec3 at = humans[i]->transform().position();
                walked = std::max(walked, glm::length(at - starts[i]));
                for (GameObject* van : vans) nearestToAVan = std::min(nearestToAVan, glm::length(van->transform().position() - at));
                seen = inView(at + Vec3{0.0f, 0.1f, 0.0f}, humans[i]->name() + "'s feet") && seen;
                seen = inView(at + Vec3{0.0f, 1.7f, 0.0f}, humans[i]->name() + "'s head") && seen;
            }
            for (GameObject* van : vans) seen = inView(van->transform().position() + Vec3{0.0f, 1.0f, 0.0f}, "a van") && seen;
            if (startNearest < 0.0f) startNearest = nearestToAVan;
            ASSERT_TRUE(seen) << "at " << static_cast<float>(sample) * 0.5f << " s";
        }
        // The samples cover a real walk toward the vans: to them, or a long way on from a
        // start among the zombies' spawn points.
        EXPECT_GT(walked, 10.0f);
        EXPECT_TRUE(nearestToAVan < 4.0f || nearestToAVan < startNearest - 20.0f)
            << "nearest to a van " << nearestToAVan << " m, from " << startNearest << " m";
    }
}

} // namespace
} // namespace zt
