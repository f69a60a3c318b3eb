#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorScene.h"
#include "actors/LookAtFollowFurgao.h"
#include "actors/LookAtFollowZombieFurgao.h"
#include "flow/GameManager.h"
#include "flow/ScoreManager.h"
#include "platform/app/NavAgent.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zt::actortest {
namespace {

constexpr float kDt = Time::kFixedStep;
const Vec3 kAway{0, 1, -900};

// Eight waypoint triggers on a ring of radius 60, each named and tagged "PontoK".
class VanScene : public ActorScene {
protected:
    void waypoints(int count = 8) {
        for (int k = 1; k <= count; ++k) {
            const float a = static_cast<float>(k - 1) * 0.785398f;
            GameObject& p = object("Ponto" + std::to_string(k), {60.0f * std::cos(a), 1, 60.0f * std::sin(a)},
                                   "Ponto" + std::to_string(k));
            box(p, {4, 2, 4}, true);
            ponto[static_cast<std::size_t>(k - 1)] = &p;
        }
    }

    // A kinematic van with a solid body; with `trigger`, also a touch volume around it.
    GameObject& van(float agentSpeed, bool trigger = false, const std::string& tag = "Furgao") {
        GameObject& v = object("Furgao", kAway, tag);
        box(v, {2, 2, 4});
        if (trigger) box(v, {3, 2, 5}, true);
        body(v, true);
        v.AddComponent<NavAgent>().speed = agentSpeed;
        v.AddComponent<AudioSource>();
        auto& blood = v.AddComponent<ParticleSystem>();
        auto& f = v.AddComponent<LookAtFollowFurgao>();
        f.bloodSplater = &blood;
        f.furgaoClip = ClipBank::Load(engine, "van_horn");
        return v;
    }

    GameObject& trailer(float agentSpeed, const std::string& tag = "Zombie") {
        GameObject& z = object("Trailer", kAway, tag);
        capsule(z);
        body(z, true);
        z.AddComponent<NavAgent>().speed = agentSpeed;
        z.AddComponent<LookAtFollowZombieFurgao>();
        return z;
    }

    // Puts `mover` at `where`, runs the step that meets it, then takes it away for a step
    // so the next visit begins a new contact. Returns where the step left it.
    Vec3 visit(GameObject& mover, const Vec3& where) {
        mover.transform().localPosition = where;
        steps();
        const Vec3 after = mover.transform().position();
        mover.transform().localPosition = kAway;
        steps();
        return after;
    }

    ScoreManager& keeper(std::int32_t humans) {
        GameObject& o = object("ScoreManager", {0, 0, 0});
        auto& s = o.AddComponent<ScoreManager>();
        s.m_humanLeft = humans;
        s.m_zombiesLeft = 5;
        return s;
    }

    std::array<GameObject*, 8> ponto{};
};

TEST_F(VanScene, DrivesStraightAheadAtItsAgentsSpeedAndFindsItsWaypointsByName) {
    waypoints();
    GameObject& v = van(4.0f);
    v.transform().localPosition = {0, 1, 0};
    v.transform().localRotation = eulerDegrees(Vec3{0, 90, 0});
    auto& f = *v.GetComponent<LookAtFollowFurgao>();
    f.alvo1 = nullptr;
    steps(10);
    EXPECT_NEAR(glm::length(v.transform().position() - Vec3(10 * 4.0f * kDt, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(f.alvo1.get(), ponto[0]);
    EXPECT_EQ(f.alvo8.get(), ponto[7]);
    EXPECT_EQ(f._navAgent.get(), v.GetComponent<NavAgent>());
    EXPECT_EQ(f.audiosource.get(), v.GetComponent<AudioSource>());
}

// Entering "PontoK" turns the van toward the next waypoint of its loop, and a moving van
// is nudged forward by vSpeed x dt on top of its drive; a van standing still only turns.
TEST_F(VanScene, TurnsAtEachWaypointAroundTheLoopAndIsNudgedForward) {
    waypoints();
    for (const float speed : {5.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        GameObject& v = van(speed);
        steps();
        for (std::size_t k = 0; k < 8; ++k) {
            SCOPED_TRACE(ponto[k]->name());
            const GameObject& next = *ponto[(k + 1) % 8];
            const Vec3 start = ponto[k]->transform().position();
            const Vec3 before = v.transform().forward();
            const Vec3 driven = start + before * speed * kDt;
            const Vec3 after = visit(v, start);
            const Vec3 toward = glm::normalize(next.transform().position() - driven);
            EXPECT_NEAR(glm::length(after - (driven + toward * (speed > 0 ? 6.0f : 0.0f) * kDt)), 0.0f, 1e-4f);
            EXPECT_TRUE(Facing(v.transform().forward(), toward, 1e-3f));
        }
        engine.Destroy(v);
        steps();
    }
}

TEST_F(VanScene, AWaypointNotFoundByNameGivesNoTurnButTheNudgeStays) {
    waypoints();
    engine.Destroy(*ponto[2]); // "Ponto3" is gone before the van looks for it
    GameObject& v = van(5.0f);
    steps();
    const Vec3 before = v.transform().forward();
    const Vec3 start = ponto[1]->transform().position();
    const Vec3 after = visit(v, start);
    EXPECT_TRUE(Facing(v.transform().forward(), before));
    EXPECT_NEAR(glm::length(after - (start + before * (5.0f + 6.0f) * kDt)), 0.0f, 1e-4f);
}

// However many zombie contacts reach the van in one step (a collision and a touch, two
// zombies), it is destroyed once: three humans fewer, one sound, untagged at once.
struct StrikeCase {
    const char* what;
    bool vanTrigger;
    int zombies;
    bool kinematicZombies; // kinematic against kinematic only touches, never collides
};

class VanStruck : public VanScene, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(VanStruck, LosesThreeHumansOnceAndGoesThreeSecondsLater) {
    const StrikeCase& c = GetParam();
    ScoreManager& score = keeper(8);
    GameObject& v = van(5.0f, c.vanTrigger);
    v.transform().localPosition = {0, 1, 0};
    std::vector<GameObject*> zombies;
    for (int i = 0; i < c.zombies; ++i) {
        GameObject& z = object("Zombie", kAway, "Zombie");
        capsule(z);
        body(z, c.kinematicZombies);
        zombies.push_back(&z);
    }
    steps();
    for (int i = 0; i < c.zombies; ++i) zombies[static_cast<std::size_t>(i)]->transform().localPosition = Vec3{1.2f, 1, -1.0f + 2.0f * static_cast<float>(i)};
    steps();
    const Vec3 stoodAt = v.transform().position();

    auto& f = *v.GetComponent<LookAtFollowFurgao>();
    EXPECT_EQ(score.m_humanLeft, 5);
    EXPECT_FALSE(f.m_furgaoVivo);
    EXPECT_EQ(f.vSpeed, 0.0f);
    EXPECT_EQ(v.GetComponent<NavAgent>()->speed, 0.0f);
    EXPECT_EQ(v.tag(), GameObject::kUntagged);
    EXPECT_EQ(engine.FindWithTag("Furgao"), nullptr);
    EXPECT_TRUE(v.GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(recorder->count("van_horn"), 1u);

    Ref<GameObject> wreck = &v;
    steps(10);
    EXPECT_EQ(score.m_humanLeft, 5);
    EXPECT_EQ(recorder->count("van_horn"), 1u);
    EXPECT_NEAR(glm::length(v.transform().position() - stoodAt), 0.0f, 1e-6f) << "a struck van stops for good";
    steps(static_cast<int>(2.8f / kDt));
    EXPECT_TRUE(wreck) << "still there before 3 s";
    steps(10);
    EXPECT_FALSE(wreck);
}

INSTANTIATE_TEST_SUITE_P(Contacts, VanStruck,
                         ::testing::Values(StrikeCase{"collision", false, 1, false},
                                           StrikeCase{"touch", true, 1, true},
                                           StrikeCase{"collision and touch", true, 1, false},
                                           StrikeCase{"two zombies", true, 2, false}),
                         [](const ::testing::TestParamInfo<StrikeCase>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p) name += *p == ' ' ? '_' : *p;
                             return name;
                         });

TEST_F(VanScene, AVanLostWithThreeOrFewerHumansLosesTheLevel) {
    GameObject& gm = object("GameManager", {0, 0, 0});
    auto& game = gm.AddComponent<GameManager>();
    ScoreManager& score = keeper(2);
    GameObject& v = van(5.0f);
    steps();
    game.jogoComecou = true;
    v.GetComponent<LookAtFollowFurgao>()->TakeDamage();
    EXPECT_EQ(score.m_humanLeft, 0) << "-1, written back as 0 by the decision";
    EXPECT_FALSE(game.jogoComecou);
    v.GetComponent<LookAtFollowFurgao>()->TakeDamage();
    EXPECT_EQ(score.m_humanLeft, 0);
}

TEST_F(VanScene, WithoutAScoreKeeperTheVanIsStillDestroyed) {
    GameObject& v = van(5.0f);
    steps();
    v.GetComponent<LookAtFollowFurgao>()->TakeDamage();
    EXPECT_EQ(v.tag(), GameObject::kUntagged);
    EXPECT_EQ(recorder->count("van_horn"), 1u);
}

// "PlacaHighWay" speeds up only an object tagged "Zombie", by 0.2 at each contact.
struct HighwayCase {
    const char* what;
    bool isVan; // LookAtFollowFurgao, else LookAtFollowZombieFurgao
    const char* tag;
    float speedAfterTwo;
};

class Highway : public VanScene, public ::testing::WithParamInterface<HighwayCase> {};

TEST_P(Highway, SpeedsUpOnlyObjectsTaggedZombie) {
    const HighwayCase& c = GetParam();
    GameObject& sign = object("Placa", {0, 1, 0}, "PlacaHighWay");
    box(sign, {4, 2, 4}, true);
    GameObject& mover = c.isVan ? van(1.0f, false, c.tag) : trailer(1.0f, c.tag);
    steps();
    visit(mover, sign.transform().position());
    visit(mover, sign.transform().position());
    EXPECT_NEAR(mover.GetComponent<NavAgent>()->speed, c.speedAfterTwo, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Tags, Highway,
                         ::testing::Values(HighwayCase{"van_tagged_Furgao", true, "Furgao", 1.0f},
                                           HighwayCase{"van_tagged_Zombie", true, "Zombie", 1.4f},
                                           HighwayCase{"trailer_tagged_Zombie", false, "Zombie", 1.4f},
                                           HighwayCase{"trailer_untagged", false, "Untagged", 1.0f}),
                         [](const ::testing::TestParamInfo<HighwayCase>& param) { return std::string(param.param.what); });

// The "Globo" look-up finds active objects only: an inactive one the scene linked is kept
// and switched on by the yellow taxi.
TEST_F(VanScene, TheYellowTaxiSwitchesOnTheGlobo) {
    GameObject& globo = object("Globo", {0, 0, 50}, "Globo");
    globo.SetActive(false);
    GameObject& taxi = object("Taxi", {0, 1, 0}, "taxi_amarelo");
    box(taxi, {4, 2, 4}, true);
    GameObject& v = van(1.0f);
    v.GetComponent<LookAtFollowFurgao>()->globo = &globo;
    steps();
    EXPECT_FALSE(globo.activeSelf());
    visit(v, taxi.transform().position());
    EXPECT_TRUE(globo.activeSelf());
}

class TrailingZombie : public VanScene {
protected:
    std::vector<GameObject*> people() {
        std::vector<GameObject*> out;
        for (int n = 1; n <= 9; ++n) out.push_back(&object("Pessoa" + std::to_string(n), {-100.0f + 20.0f * static_cast<float>(n), 1, 150}, "Human"));
        return out;
    }
};

TEST_F(TrailingZombie, LoopsTheFirstFourWaypointsWhileTheVanExists) {
    waypoints();
    object("Furgao", {0, 1, 300}, "Furgao");
    GameObject& z = trailer(2.0f);
    steps();
    const std::array<int, 8> next{2, 3, 4, 1, 0, 0, 0, 0}; // 0: no turn
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(ponto[k]->name());
        const Vec3 before = z.transform().forward();
        const Vec3 start = ponto[k]->transform().position();
        const Vec3 driven = start + before * 2.0f * kDt;
        const Vec3 after = visit(z, start);
        const Vec3 toward = next[k] ? glm::normalize(ponto[static_cast<std::size_t>(next[k] - 1)]->transform().position() - driven) : before;
        EXPECT_TRUE(Facing(z.transform().forward(), toward, 1e-3f));
        EXPECT_NEAR(glm::length(after - (driven + toward * 1.0f * kDt)), 0.0f, 1e-4f);
    }
}

// Struck is not gone: only once the van's object has been removed does the trailer drop
// the loop, for good, and head for "Pessoa1", then the next person still there.
TEST_F(TrailingZombie, HuntsThePeopleInOrderOnceTheVansObjectIsGone) {
    waypoints(4);
    ScoreManager& score = keeper(20);
    GameObject& v = van(0.0f);
    std::vector<GameObject*> folk = people();
    GameObject& z = trailer(0.0f);
    z.transform().localPosition = {0, 1, 0};
    steps();
    auto& t = *z.GetComponent<LookAtFollowZombieFurgao>();
    EXPECT_EQ(t.furgao.get(), &v);
    EXPECT_EQ(t.alvo5.get(), folk[0]);
    EXPECT_EQ(t.alvo13.get(), folk[8]);

    v.GetComponent<LookAtFollowFurgao>()->TakeDamage();
    steps(static_cast<int>(2.5f / kDt));
    EXPECT_EQ(score.m_humanLeft, 17);
    EXPECT_TRUE(t.alvo1) << "the van is struck but still there";
    EXPECT_TRUE(Facing(z.transform().forward(), kForward));

    steps(static_cast<int>(0.6f / kDt));
    ASSERT_FALSE(t.furgao);
    EXPECT_FALSE(t.alvo1 || t.alvo2 || t.alvo3 || t.alvo4);
    EXPECT_TRUE(Facing(z.transform().forward(), folk[0]->transform().position() - z.transform().position()));

    folk[0]->setTag(GameObject::kUntagged); // dying: still the goal while its object exists
    folk[1]->transform().localPosition = {-90, 1, -150};
    steps();
    EXPECT_TRUE(Facing(z.transform().forward(), folk[0]->transform().position() - z.transform().position()));
    engine.Destroy(*folk[0]);
    steps();
    EXPECT_TRUE(Facing(z.transform().forward(), folk[1]->transform().position() - z.transform().position()));

    // Waypoint contacts no longer turn it.
    const Vec3 before = z.transform().forward();
    GameObject& stray = object("Ponto1", {0, 1, 0}, "Ponto1");
    box(stray, {4, 2, 4}, true);
    steps();
    EXPECT_TRUE(Facing(z.transform().forward(), before));
}

TEST_F(TrailingZombie, WithNoVanAtAllItHuntsFromTheFirstStep) {
    waypoints(4);
    std::vector<GameObject*> folk = people();
    engine.Destroy(*folk[0]);
    GameObject& z = trailer(1.0f);
    z.transform().localPosition = {0, 1, 0};
    steps();
    EXPECT_TRUE(Facing(z.transform().forward(), folk[1]->transform().position() - z.transform().position(), 1e-3f));
    EXPECT_FALSE(z.GetComponent<LookAtFollowZombieFurgao>()->alvo1);
}

// A van driven over kerbs on a street of solid ground, whatever body carries it: one that
// physics moves (with or without its rotation locked) as well as the scenes' kinematic one.
// It climbs a kerb across the road, then drives on with its right wheels up on a kerb along
// it and turns at a waypoint there: physics leans a free body over by some 10 degrees on
// that kerb; the van never leans more than a jolt, and ends upright.
TEST_F(VanScene, AVanDrivenOverAKerbStaysOnItsWheels) {
    const struct {
        const char* what;
        bool kinematic, gravity, locked;
    } cases[] = {{"kinematic, as the scenes make it", true, false, true},
                 {"moved by physics, rotation free", false, true, false},
                 {"moved by physics, rotation locked", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& ground = object("Street", {0, -0.5f, 0});
        box(ground, {100, 1, 200});
        GameObject& across = object("Kerb", {0, 0.08f, 10});
        box(across, {30, 0.16f, 0.5f});
        GameObject& along = object("KerbAlong", {1.0f, 0.15f, 20});
        box(along, {1.0f, 0.3f, 16});
        GameObject& turn = object("Ponto1", {0, 1, 22}, "Ponto1");
        box(turn, {3, 2, 3}, true);
        GameObject& next = object("Ponto2", {40, 1, 22}, "Ponto2");
        GameObject& v = object("Furgao", {0, 1.05f, 0}, "Furgao");
        box(v, {2, 2, 4.5f});
        Rigidbody& b = body(v, c.kinematic);
        b.useGravity = c.gravity;
        b.freezeRotation = c.locked;
        b.mass = 1500.0f;
        v.AddComponent<NavAgent>().speed = 6.0f;
        v.AddComponent<LookAtFollowFurgao>();
        float leastUp = 1.0f;
        for (int i = 0; i < 400; ++i) {
            steps();
            leastUp = std::min(leastUp, v.transform().up().y);
        }
        EXPECT_GT(v.transform().position().x, 20.0f) << "over the kerbs and round the turn";
        EXPECT_GT(leastUp, 0.995f) << "never more than a jolt off upright";
        EXPECT_GT(v.transform().up().y, 0.9999f) << "and upright at the end";
        EXPECT_TRUE(Finite(v.transform()));
        for (GameObject* o : {&ground, &across, &along, &turn, &next, &v}) engine.Destroy(*o);
        steps();
    }
}

TEST_F(VanScene, AWaypointAboveOrBelowTheVanTurnsItAboutTheVerticalOnly) {
    waypoints();
    ponto[1]->transform().localPosition = ponto[1]->transform().localPosition + Vec3{0, 9, 0};
    ponto[2]->transform().localPosition = ponto[2]->transform().localPosition + Vec3{0, -6, 0};
    GameObject& v = van(2.0f);
    steps();
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const Vec3 at = visit(v, ponto[static_cast<std::size_t>(k)]->transform().position());
        EXPECT_GT(v.transform().up().y, 0.99999f);
        const Vec3 to = ponto[static_cast<std::size_t>(k + 1)]->transform().position() - at;
        EXPECT_TRUE(Facing(v.transform().forward(), Vec3{to.x, 0, to.z}, 1e-3f));
    }
    // A van knocked over by anything is set back on its wheels, its heading kept.
    const Vec3 heading = v.transform().forward();
    v.transform().localRotation = v.transform().localRotation * eulerDegrees({0, 0, 80});
    steps();
    EXPECT_GT(v.transform().up().y, 0.99999f);
    EXPECT_TRUE(Facing(v.transform().forward(), heading, 1e-3f));
}

} // namespace
} // namespace zt::actortest
