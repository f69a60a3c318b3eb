/*
 * Runs the flow from JSON scene and template files instead of the stages FlowFixture builds in
 * code. SetUp fills a component registry and writes a small data folder into the fixture's
 * temporary directory; the test then installs that folder, loads the menu and level 1 from it, and
 * checks the resulting objects, counters, labels and sounds. The registry has to be filled and
 * active before the scenes load, and TearDown clears the active pointer while the registry still
 * exists. References between files go by template file name, which may differ from the name of the
 * object inside.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdComponents.h"
#include "ads/VideoAds.h"
#include "flow/FlowComponents.h"
#include "flow/FlowFixture.h"
#include "flow/OndeEstou.h"
#include "flow/ScoreManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {
namespace {

// The flow as the game's data folder carries it: every flow and ad component read from
// scene and template files under its registered name and field names.
class FlowSceneFileTest : public FlowFixture {
protected:
    void SetUp() override {
        registerPlatformComponents(registry);
        registerFlowComponents(registry);
        registerAdComponents(registry);
        ComponentRegistry::setActive(&registry);

        // Lists only the two scenes the test visits.
        dir.write("data/build.json", R"({ "scenes": [
          { "index": 0, "name": "MainMenu", "file": "scenes/MainMenu.json" },
          { "index": 1, "name": "Level1", "file": "scenes/Level1.json" }
        ] })");
        // Collects the nine template fields for the router's JSON. Each piece starts with a comma
        // because it is spliced in after musicasuspense; the first is , "zumbi1": {"template":
        // "zumbi1"}.
        std::string zombies;
        for (int n = 1; n <= 9; ++n) {
            const std::string name = "zumbi" + std::to_string(n);
            zombies += ", \"" + name + "\": {\"template\": \"" + name + "\"}";
            // The quote that closes the name sits in the second raw string, so n = 1 writes
            // "name": "Zombie1" into zumbi1.json. The position is deliberately unlike any spot the
            // test expects, so a copy that kept it would show.
            dir.write("data/templates/" + name + ".json",
                      R"({ "name": "Zombie)" + std::to_string(n) + R"(", "tag": "Zombie", "position": [50, 1, 50] })");
        }
        // The object names matter here: AdsButton finds its click target through "Ads", and the
        // test finds the button through "AdsButton".
        dir.write("data/scenes/MainMenu.json", R"({ "objects": [
          { "name": "Router", "components": [
              { "type": "AudioSource" },
              { "type": "OndeEstou", "UIManagerGO": {"template": "UIManagerGO"},
                "GameManagerGO": {"template": "GameManagerGO"}, "cenario1": {"template": "cenario1"},
                "musicamenu": "menu_music", "musicasuspense": "level_music")" + zombies + R"( } ] },
          { "name": "Ads", "components": [ { "type": "AudioSource" },
              { "type": "VideoAds", "audioSource": ".", "audioClick": "click" } ] },
          { "name": "Keeper", "components": [ { "type": "DontDestroy" } ] },
          { "name": "AdsButton", "components": [ { "type": "Button", "onClick": [
              { "target": "Ads", "component": "VideoAds", "method": "AdsBtn" } ] } ] }
        ] })");
        dir.write("data/templates/UIManagerGO.json", R"({ "name": "UIManagerGO", "components": [ { "type": "UIManager" } ] })");
        // Both components share one object, just as on the fixture's own gameTemplate.
        dir.write("data/templates/GameManagerGO.json", R"({ "name": "GameManagerGO",
          "components": [ { "type": "GameManager" }, { "type": "ScoreManager" } ] })");
        // The router refers to this template as cenario1, but the object is called "Town", and
        // that is the name the test counts.
        dir.write("data/templates/cenario1.json", R"({ "name": "Town" })");
        // The "panel" controller is not in the data folder; it comes from the definition in the
        // FlowFixture constructor. Both counters of Init are 0, so any other number seen later was
        // worked out while the level ran.
        dir.write("data/scenes/Level1.json", R"({ "objects": [
          { "name": "HUD", "children": [
              { "name": "goldUI", "components": [ { "type": "Text" } ] },
              { "name": "humanLeftUI", "components": [ { "type": "Text" } ] },
              { "name": "zombieLeftUI", "components": [ { "type": "Text" } ] },
              { "name": "txt_Level", "components": [ { "type": "Text" } ] },
              { "name": "PauseButton", "components": [ { "type": "Button" } ] },
              { "name": "PausePanel", "components": [ { "type": "Animator", "controller": "panel" } ],
                "children": [ { "name": "BtnPauseReturn", "components": [ { "type": "Button" } ] } ] } ] },
          { "name": "Init", "components": [ { "type": "InicializaFase", "fase": 1, "m_zombiesLeft": 0, "m_humanLeft": 0 } ] },
          { "name": "Sounds", "components": [ { "type": "AudioSource" }, { "type": "Gerenciador_Audio", "sons": "." } ] },
          { "name": "JingleButton", "components": [ { "type": "Button", "onClick": [
              { "target": "Sounds", "component": "Gerenciador_Audio", "method": "PlayAudio", "argument": "win_jingle" } ] } ] },
          { "name": "Music", "components": [ { "type": "AudioSource" },
              { "type": "ObjetoSom", "audioSource": ".", "musicamenu": "menu_music", "musicasuspense": "level_music" } ] },
          { "name": "Loader", "components": [ { "type": "LoadScreenControl", "loadingScreenObj": "HUD" } ] },
          { "name": "Banner", "components": [ { "type": "AdScript" } ] }
        ] })");
    }
    // The registry is a member of this class and is destroyed before the FlowFixture base and its
    // engine, so the global pointer must be cleared first.
    void TearDown() override { ComponentRegistry::setActive(nullptr); }

    ComponentRegistry registry;
};

TEST_F(FlowSceneFileTest, ALevelLoadedFromFilesIsPopulatedCountedAndShown) {
    // Has to come before the first load, because the constructor has pointed the engine at
    // FlowScenes, whose scene 0 has no AdsButton.
    auto files = SceneFiles::install(engine, registry, dir.path() + "/data");
    ASSERT_TRUE(files.ok()) << files.message();
    // On failure the message shows the last entry the engine reported, if there is one.
    ASSERT_TRUE(engine.scenes().LoadNow(0).ok()) << (reports.empty() ? "" : reports.back());
    frames(2);
    ASSERT_NE(router(), nullptr);
    // Forgets the sounds of the first frames, so the count below covers only the click.
    recorder->clear();
    ASSERT_TRUE(button("AdsButton")->Click());
    EXPECT_TRUE(videoAds()->adsBtnAcionado);
    EXPECT_EQ(recorder->count("click"), 1u);
    ASSERT_TRUE(engine.scenes().LoadScene(1));
    frames(2);
    ASSERT_EQ(activeScene(), 1) << (reports.empty() ? "" : reports.back());

    const auto placed = engine.FindGameObjectsWithTag("Zombie");
    // The templates carry the "Zombie" tag too, so exactly 5 also shows that they are left out of
    // the search.
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0]->name(), "Zombie1");
    // Neither the file's (50, 1, 50) nor the (100, 5, 100) of the fixture's own templates.
    EXPECT_EQ(placed[0]->transform().position(), (Vec3{9.0f, 0.0f, -94.78f}));
    EXPECT_EQ(named("Town").size(), 1u);
    // The level file says 0 for both, so these values come from populating the level. The labels
    // below must show the same state as text.
    EXPECT_EQ(score()->m_zombiesLeft, 5);
    EXPECT_EQ(score()->m_humanLeft, 5);
    EXPECT_EQ(label("zombieLeftUI")->text, "5");
    EXPECT_EQ(label("txt_Level")->text, "1");
    // named() also returns inactive objects, so the hidden panel can be found; at(0) throws if it
    // is missing.
    EXPECT_FALSE(named("PausePanel").at(0)->activeSelf());

    recorder->clear();
    ASSERT_TRUE(button("JingleButton")->Click());
    // The clip name comes from the "argument" entry of the button's onClick, so this checks that
    // the argument reaches PlayAudio.
    EXPECT_EQ(recorder->count("win_jingle"), 1u);
}

} // namespace
} // namespace zt::flowtest
