/*
 * Runs the bot through whole levels on the real game runtime and checks its exit status, its
 * printed lines, its per-level results and what the store holds afterwards. SetUp builds a data
 * folder in a temporary place; a test may then overwrite a scene, and has to do so before it calls
 * play, which starts a new runtime on that folder. The runtime and the bot end with play, so what
 * the tests compare is copied into a Run and a few fixture fields first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "game/GameRuntime.h"
#include "headless/AutoplayBot.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// A small game on the real runtime: the shipped data folder with a main menu, a win screen
// and two short levels of its own. The router places the level table's five zombies at
// their spawn points; a human stands far behind one of them, right on the line of fire,
// where a shot that missed that zombie would go.
class AutoplayBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy has to come first: the writes below replace shipped files of the same name, and
        // everything they don't touch stays as shipped.
        std::filesystem::copy(ZEDTOWN_SOURCE_DATA_DIR, assets.path(), std::filesystem::copy_options::recursive);
        // The controller of the levels' PausePanel. It starts in Hidden, and both moves have a
        // length of 0.5 and a transition of their own onwards, one to Shown and one back to
        // Hidden, so neither is a state the panel stays in.
        assets.write("animators/panel.json", R"({ "defaultState": "Hidden", "states": [
          { "name": "Hidden" }, { "name": "Move_UI_Win", "length": 0.5 }, { "name": "Shown" },
          { "name": "Move_UI_Win_out", "length": 0.5 } ],
          "transitions": [ { "from": "Move_UI_Win", "to": "Shown", "exitTime": 1.0 },
                           { "from": "Move_UI_Win_out", "to": "Hidden", "exitTime": 1.0 } ] })");
        std::string zombies;
        for (int n = 1; n <= 9; ++n) {
            const std::string name = "zumbi" + std::to_string(n);
            // Each entry starts with its comma because the list is spliced in behind the
            // "cenario1" entry of the router below. The first one reads , "zumbi1": {"template":
            // "zumbi1"} and names the template file written in the same pass.
            zombies += ", \"" + name + "\": {\"template\": \"" + name + "\"}";
            assets.write("templates/" + name + ".json", R"({ "name": "Zombie", "tag": "Zombie", "components": [
              { "type": "Rigidbody", "isKinematic": true, "useGravity": false, "freezeRotation": true },
              { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8 },
              { "type": "AudioSource" },
              { "type": "Target", "health": 100 } ],
              "children": [ { "name": "Head", "tag": "ZombieHead", "position": [0, 1.85, 0],
                              "components": [ { "type": "SphereCollider", "radius": 0.25 } ] } ] })");
        }
        assets.write("templates/UIManagerGO.json", R"({ "name": "UIManagerGO", "components": [ { "type": "UIManager" } ] })");
        assets.write("templates/GameManagerGO.json", R"({ "name": "GameManagerGO",
          "components": [ { "type": "GameManager" }, { "type": "ScoreManager" } ] })");
        assets.write("templates/cenario1.json", R"({ "name": "Town" })");
        // The raw string is cut inside the OndeEstou component, so that the nine zombie entries
        // become fields of it, and the second piece closes the component. The menu has PlayButton
        // as its one button; ALevelWithNoWayInIsOneClearMessage depends on there being no
        // "LevelsButton".
        assets.write("scenes/MainMenu.json", R"({ "objects": [
          { "name": "Router", "components": [ { "type": "AudioSource" },
              { "type": "OndeEstou", "UIManagerGO": {"template": "UIManagerGO"},
                "GameManagerGO": {"template": "GameManagerGO"}, "cenario1": {"template": "cenario1"})" +
                                                zombies + R"( } ] },
          { "name": "Menu", "components": [ { "type": "AudioSource" }, { "type": "MainMenu" } ] },
          { "name": "PlayButton", "components": [ { "type": "Button", "onClick": [
              { "target": "Menu", "component": "MainMenu", "method": "PlayGame" } ] } ] }
        ] })");
        assets.write("scenes/Win.json", R"({ "objects": [
          { "name": "Screen", "components": [ { "type": "AudioSource" }, { "type": "WinController" } ] },
          { "name": "NextButton", "components": [ { "type": "Button", "onClick": [
              { "target": "Screen", "component": "WinController", "method": "ProximaFase" } ] } ] }
        ] })");
        for (int level = 1; level <= 2; ++level) assets.write("scenes/Level" + std::to_string(level) + ".json", levelScene(level));
    }

    // A level's scene as JSON. The camera stands at height 1.7 and is turned 180 degrees, so it
    // looks along -z, where the human stands at z -112. The optional wall at z -20 spans x -30 to
    // 30 and y -1 to 5: a line of sight over its top would be about 20 high by z -112, far above
    // any head. The wall's text brings its own trailing comma, so leaving it out keeps the array
    // valid.
    static std::string levelScene(int level, bool walled = false) {
        const std::string wall = walled ? R"({ "name": "Wall", "tag": "Fixo", "position": [0, 2, -20],
            "components": [ { "type": "BoxCollider", "size": [60, 6, 1] } ] },)" : "";
        return R"({ "objects": [ )" + wall + R"(
          { "name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, 0], "rotation": [0, 180, 0],
            "components": [ { "type": "Camera", "fieldOfView": 60 } ],
            "children": [ { "name": "WeaponHolder", "components": [ { "type": "WeaponSwitch" } ],
                "children": [ { "name": "Pistol", "tag": "Pistol", "components": [ { "type": "Gun" } ] } ] } ] },
          { "name": "Controls", "components": [ { "type": "PlayerControls", "weaponSwitch": "Main Camera/WeaponHolder" } ] },
          { "name": "Pessoa1", "tag": "Human", "position": [7.5, 0, -112],
            "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                            { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8 },
                            { "type": "AudioSource" }, { "type": "Target", "health": 100 } ] },
          { "name": "HUD", "children": [
              { "name": "goldUI", "components": [ { "type": "Text" } ] },
              { "name": "humanLeftUI", "components": [ { "type": "Text" } ] },
              { "name": "zombieLeftUI", "components": [ { "type": "Text" } ] },
              { "name": "txt_Level", "components": [ { "type": "Text" } ] },
              { "name": "PauseButton", "components": [ { "type": "Button" } ] },
              { "name": "PausePanel", "components": [ { "type": "Animator", "controller": "panel" } ],
                "children": [ { "name": "BtnPauseReturn", "components": [ { "type": "Button" } ] } ] } ] },
          { "name": "Init", "components": [ { "type": "InicializaFase", "fase": )" +
               std::to_string(level) + R"( } ] }
        ] })";
    }

    struct Run {
        // Stays -1 when the runtime could not be created, so a test that expects 0 or 1 from the
        // bot fails then too.
        int status = -1;
        std::string out;
        std::string err;
        std::vector<AutoplayBot::LevelResult> results;
    };

    // Plays the levels first to last in a new runtime. Progress carries over between calls just
    // through saveDir, while messages from every call gather in reports. The default limit is 900
    // game seconds a level.
    Run play(int first, int last, const std::string& saveDir, double limitSeconds = 15.0 * 60.0) {
        RuntimeSettings settings;
        settings.assetsDir = assets.path();
        settings.saveDir = saveDir;
        settings.storeKey = "autoplay-test-key";
        settings.report = [this](const std::string& m) { reports.push_back(m); };
        auto game = GameRuntime::create(settings);
        // EXPECT and an early return stand in for ASSERT, which can't be used in a function that
        // returns a value.
        EXPECT_TRUE(game.ok()) << game.message();
        Run r;
        if (!game.ok()) return r;
        EXPECT_TRUE(game.value()->start().ok());
        std::ostringstream out, err;
        // Seed and pace are not given here and keep their defaults, so two calls with the same
        // arguments play with the same seed.
        AutoplayBot bot(*game.value(), out, err, AutoplayBot::Settings{first, last, limitSeconds});
        r.status = bot.run();
        r.out = out.str();
        r.err = err.str();
        r.results = bot.results();
        // Has to be read while the runtime that owns the store is still alive.
        lastLevelStored = game.value()->store().GetInt("estavaJogando");
        return r;
    }

    test::TempDir assets;
    test::TempDir save;
    std::vector<std::string> reports;
    std::int32_t lastLevelStored = 0;
};

TEST_F(AutoplayBotTest, WinsBothLevelsWithoutTouchingTheHumanAndPrintsALinePerLevel) {
    const Run r = play(1, 2, save.path());
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // An ASSERT, because the checks below index both results.
    ASSERT_EQ(r.results.size(), 2u) << r.out;
    for (const AutoplayBot::LevelResult& level : r.results) {
        EXPECT_TRUE(level.won) << AutoplayBot::describe(level);
        EXPECT_FALSE(level.timedOut);
        EXPECT_GE(level.hits, 5) << "every zombie felled";
        EXPECT_GE(level.shots, level.hits);
        // Five zombies shot at once, then the end screen's delay.
        EXPECT_LT(level.gameSeconds, 30.0);
        EXPECT_GT(level.gameSeconds, 2.0);
        // The profile of the level's own frames: about 60 a game second, 50 fixed steps.
        EXPECT_NEAR(static_cast<double>(level.frames), level.gameSeconds * 60.0, 2.0);
        EXPECT_NEAR(static_cast<double>(level.phases.fixedStepCount), level.gameSeconds * 50.0, 2.0);
        // The times nest: physics is part of the fixed steps, and the phases together fit inside
        // the whole frame.
        EXPECT_LE(level.phases.phaseSum(), level.phases.frame);
        EXPECT_LE(level.phases.physics, level.phases.fixedSteps);
        EXPECT_GT(level.phases.physics, 0);
    }
    EXPECT_EQ(r.results[0].level, 1);
    EXPECT_EQ(r.results[1].level, 2);
    // 1 gold a zombie and 10 more for the last, carried over into level 2.
    EXPECT_EQ(r.results[0].gold, "15");
    EXPECT_EQ(r.results[1].gold, "30");
    EXPECT_NE(r.out.find("level 1: won, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", gold 15, shots "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" s; frame "), std::string::npos) << "the level line ends with its frame profile: " << r.out;
    EXPECT_NE(r.out.find("autoplay: levels 1-2: 2 played, 2 won, 0 lost"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(lastLevelStored, 2) << "the last level played is stored";
}

TEST_F(AutoplayBotTest, SameSeedSameGame) {
    test::TempDir otherSave;
    const Run a = play(1, 1, save.path());
    // A second save folder, because the first run leaves its gold and progress in the store and
    // the second would start from those. The times are compared exactly: equal steps in equal
    // order have to give equal doubles.
    const Run b = play(1, 1, otherSave.path());
    ASSERT_EQ(a.results.size(), 1u);
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_EQ(a.results[0].gameSeconds, b.results[0].gameSeconds);
    EXPECT_EQ(a.results[0].shots, b.results[0].shots);
    EXPECT_EQ(a.results[0].hits, b.results[0].hits);
    EXPECT_EQ(a.results[0].gold, b.results[0].gold);
}

TEST_F(AutoplayBotTest, ALevelWithNoWayInIsOneClearMessage) {
    // Level 2 is not open in a fresh save, and this main menu has no level selection.
    const Run r = play(2, 2, save.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.results.empty());
    EXPECT_NE(r.err.find("autoplay: level 2 cannot be played: scene 0 has no button \"LevelsButton\""), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("0 played"), std::string::npos) << r.out;
}

TEST_F(AutoplayBotTest, ALevelThatGoesOnTooLongIsCountedLostAndTheRunStopsWithAReason) {
    // Scenery stands between the view and every zombie: nothing to shoot at, ever.
    assets.write("scenes/Level1.json", levelScene(1, true));
    // The limit is cut to 20 game seconds so the run ends soon. Levels 1 and 2 are asked for but
    // one result is expected: a timed-out level is still recorded, and the run stops there as
    // level 2 can't be reached.
    const Run r = play(1, 2, save.path(), 20.0);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.results.size(), 1u) << r.out;
    EXPECT_FALSE(r.results[0].won);
    EXPECT_TRUE(r.results[0].timedOut);
    EXPECT_EQ(r.results[0].shots, 0);
    EXPECT_NE(r.out.find("level 1: lost, 20.0 game s, gold 0, shots 0, hits 0, wall "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(still going after 20 game s: counted lost)"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("autoplay: after level 1: no button leads out of level 1 after its time limit"),
              std::string::npos)
        << r.err;
}

TEST_F(AutoplayBotTest, ALevelWithoutAViewIsOneClearMessage) {
    std::string scene = levelScene(1);
    // 12 is the length of "MainCamera" with its two quotes. The quotes keep the search to the tag,
    // since the object's name is written "Main Camera" with a space. If the tag were gone from the
    // scene, find would give npos and replace would throw.
    scene.replace(scene.find("\"MainCamera\""), 12, "\"Untagged\"");
    assets.write("scenes/Level1.json", scene);
    const Run r = play(1, 1, save.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.results.empty());
    // Compared whole, so a second line on the error stream would fail the test as well.
    EXPECT_EQ(r.err, "autoplay: level 1 cannot be played: the level has no main camera to aim with\n");
}

} // namespace
} // namespace zt
