/*
 * Checks the content tables and the rules that read them: weapon rows, the shop's slots and the
 * music of each scene. The scene tests write a small build list and scene file to a temporary
 * folder and load them through the game's own registry, so a bad weapon tag is caught by the same
 * path the game uses. The remaining tests read the tables directly or put a Gun on a bare object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/Gun.h"
#include "game/GameComponents.h"
#include "game/LevelRows.h"
#include "game/WeaponRows.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// The game's registry loading a scene file whose one weapon carries a Gun on a tag.
class WeaponSceneTest : public ::testing::Test {
protected:
    void SetUp() override { registerGameComponents(registry); }

    // Returns the first failure, from reading the files or from loading the scene, so a test can
    // inspect the message. The tag is pasted into the JSON unescaped and must not contain quotes
    // or backslashes.
    Status loadWeaponTagged(const std::string& tag) {
        dir.write("build.json", R"({ "scenes": [ { "index": 0, "name": "Range", "file": "scenes/Range.json" } ] })");
        dir.write("scenes/Range.json", R"({ "objects": [ { "name": "Holder", "children": [
          { "name": ")" + tag + R"(", "tag": ")" + tag + R"(", "components": [ { "type": "Gun" } ] } ] } ] })");
        auto files = SceneFiles::install(engine, registry, dir.path());
        if (!files) return files.status();
        return engine.scenes().LoadNow(0);
    }
    Gun* gun(const std::string& tag) {
        // Gives null both when the object is missing and when it has no Gun, which is how a
        // refused scene shows.
        GameObject* o = engine.Find(tag);
        return o ? o->GetComponent<Gun>() : nullptr;
    }

    test::TempDir dir;
    ComponentRegistry registry;
    Engine engine;
};

TEST_F(WeaponSceneTest, AGunOnAWeaponsKeyLoadsWithItsRow) {
    const Status s = loadWeaponTagged(WeaponKeys::kAk47);
    ASSERT_TRUE(s.ok()) << s.message();
    ASSERT_NE(gun(WeaponKeys::kAk47), nullptr);
    EXPECT_EQ(gun(WeaponKeys::kAk47)->firerate, WeaponRows::row(WeaponKeys::kAk47)->firerate);
}

TEST_F(WeaponSceneTest, AGunOnATagWithoutAWeaponRowIsRefusedWhenItsSceneLoads) {
    const Status s = loadWeaponTagged("Blaster");
    ASSERT_FALSE(s.ok());
    const std::string& m = s.message();
    // The message has to lead an author to the spot: file, path of the object through its parents,
    // and component.
    EXPECT_NE(m.find("scenes/Range.json: Holder/Blaster (Gun)"), std::string::npos) << m;
    EXPECT_NE(m.find("\"Blaster\" has no row in the weapon table"), std::string::npos) << m;
    EXPECT_EQ(gun("Blaster"), nullptr) << "nothing of the refused scene runs";
}

TEST(ContentRows, AWeaponWithoutARowNeverFires) {
    Engine engine;
    GameObject& o = engine.CreateObject("Blaster");
    o.setTag("Blaster");
    Gun& gun = o.AddComponent<Gun>();
    engine.Tick(1.0f / 60.0f);
    // With a magazine of 0 the first press already finds nothing to fire and starts a reload.
    for (int press = 0; press < 3; ++press) gun.Shoot();
    EXPECT_EQ(gun.firerate, 0);
    EXPECT_EQ(gun.maxAmo, 0);
    EXPECT_EQ(gun.currentAmmo, 0) << "every press starts a reload that refills nothing";
    EXPECT_TRUE(gun.isReloading);
}

TEST(ContentRows, EachSceneGetsTheMusicOfTheRouterRule) {
    struct Case {
        int buildIndex;
        std::optional<LevelMusic> music;
    };
    // The rows sit on the edges of the ranges: below 0 there is no music, the first to the last
    // level get Suspense, and the index just past the last level falls back to Menu.
    const Case cases[] = {
        {-1, std::nullopt},
        {content::kMainMenuScene, LevelMusic::Menu},
        {LevelRows::kFirstLevel, LevelMusic::Suspense},
        {11, LevelMusic::Suspense}, // like its neighbours
        {LevelRows::kLastLevel, LevelMusic::Suspense},
        {LevelRows::kLastLevel + 1, LevelMusic::Menu},
        {content::kSceneCount + 5, LevelMusic::Menu}, // any index past the levels
    };
    for (const Case& c : cases) EXPECT_EQ(LevelRows::musicOf(c.buildIndex), c.music) << c.buildIndex;
}

TEST(ContentRows, TheShopsSlotsAreTheWeaponsForSaleInRowOrder) {
    std::vector<std::string> sold;
    for (const WeaponRow& r : WeaponRows::rows()) {
        if (r.sold()) sold.push_back(r.key);
    }
    ASSERT_EQ(sold.size(), WeaponRows::soldCount());
    // Slots count from 1, so slot 1 is sold[0]; 0 and one past the end give null.
    for (std::size_t slot = 1; slot <= sold.size(); ++slot) EXPECT_EQ(WeaponRows::soldRow(slot)->key, sold[slot - 1]);
    EXPECT_EQ(WeaponRows::soldRow(0), nullptr);
    EXPECT_EQ(WeaponRows::soldRow(sold.size() + 1), nullptr);
    EXPECT_FALSE(WeaponRows::rows()[0].sold()) << "the weapon every level opens with is always owned";
}

} // namespace
} // namespace zt
