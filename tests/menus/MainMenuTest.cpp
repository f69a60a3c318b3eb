/*
 * Tests the main menu through its button methods and through scene files. A test creates the menu,
 * calls a method and checks the immediate effects, such as the click, the label, the store and the
 * opened address; scene loads are checked one frame later, when they take effect. The same methods
 * are also run in an engine without sound, store, application or scenes, where they must still
 * return. The last test covers the layout when there is nothing to quit to.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "flow/SaveKeys.h"
#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace zt::menustest {
namespace {

class MainMenuTest : public MenuFixture {
protected:
    // The menu on an object with its own audio source (left out of the field), and a label.
    MainMenu& makeMenu(bool withSource = true) {
        // The label and the clip are set before the first frame, so the menu starts fully wired.
        // Without an audio source the menu has nothing to play its click on, and the tests then
        // expect silence and no failure.
        GameObject& label = engine.CreateObject("LoadingText");
        loading = &label.AddComponent<Text>();
        GameObject& o = withSource ? objectWithSource("Menu") : engine.CreateObject("Menu");
        MainMenu& menu = o.AddComponent<MainMenu>();
        menu.audioClick = clip("click");
        menu.loadingText = loading;
        frames(1);
        return menu;
    }
    Text* loading = nullptr;
};

TEST_F(MainMenuTest, PlayAlwaysStartsLevelOneAndRecordsItUnsaved) {
    for (bool withSource : {true, false}) {
        SCOPED_TRACE(withSource ? "with an audio source" : "without an audio source");
        loads.clear();
        recorder->clear();
        // Level 7 was the last one played, and that is saved.
        store->SetInt(SaveKeys::kLastLevel, 7);
        ASSERT_TRUE(store->Save());

        MainMenu& menu = makeMenu(withSource);
        menu.PlayGame();
        EXPECT_EQ(loading->text, "Loading...");
        EXPECT_EQ(store->GetInt(SaveKeys::kLastLevel), 1);
        EXPECT_EQ(store->PeekSaved(SaveKeys::kLastLevel), "7") << "PlayGame saves nothing";
        EXPECT_EQ(clicks(), withSource ? 1u : 0u);

        frames(1);
        EXPECT_EQ(loads, (std::vector<int>{1}));
    }
}

TEST_F(MainMenuTest, EachButtonClicksAndOpensItsScreen) {
    struct Case {
        const char* name;
        std::function<void(MainMenu&)> press;
        int loads; // -1: stays on the menu
    };
    // The numbers are build indices: 15 level selection, 16 shop, 18 options, 0 the main menu.
    // "Click" loads nothing and so leaves its menu standing; as the last row it cannot get in the
    // way of another.
    const Case cases[] = {
        {"Levels", [](MainMenu& m) { m.Levels(); }, 15},
        {"Shop", [](MainMenu& m) { m.Shop(); }, 16},
        {"OptionsMenu", [](MainMenu& m) { m.OptionsMenu(); }, 18},
        {"Back", [](MainMenu& m) { m.Back(); }, 0},
        {"Click", [](MainMenu& m) { m.Click(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loads.clear();
        recorder->clear();
        MainMenu& menu = makeMenu();
        c.press(menu);
        EXPECT_EQ(clicks(), 1u);
        frames(1);
        if (c.loads < 0) {
            EXPECT_TRUE(loads.empty());
        } else {
            EXPECT_EQ(loads, (std::vector<int>{c.loads}));
        }
        // Leaving the menu for another screen must not be mistaken for a request to end the game.
        EXPECT_FALSE(app->quitRequested());
    }
}

TEST_F(MainMenuTest, QuitClicksThenAsksTheApplicationToEnd) {
    MainMenu& menu = makeMenu();
    menu.QuitGame();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(MainMenuTest, RateOpensTheStorePageAndTheMenuStays) {
    MainMenu& menu = makeMenu();
    // The reference is tested again after three frames, to show that opening the page neither
    // destroyed nor replaced the menu.
    Ref<MainMenu> alive(menu);
    // rfind with position 0 can match only at the start, so this is a prefix test. The size check
    // after it makes sure that something follows the prefix.
    EXPECT_EQ(menu.ANDROID_RATE_URL.rfind("market://details?id=", 0), 0u);
    EXPECT_GT(menu.ANDROID_RATE_URL.size(), std::string("market://details?id=").size());

    menu.RateThisGame();
    EXPECT_EQ(opened, (std::vector<std::string>{menu.ANDROID_RATE_URL}));
    EXPECT_EQ(clicks(), 1u);
    frames(3);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(alive);
}

TEST_F(MainMenuTest, RateWithNoOpenerOnThisPlatformLeavesTheMenuAsItIs) {
    // The desktop service with no opener program to start (and no hook).
    ApplicationSettings none;
    none.opener = "/nonexistent/zedtown-opener";
    // Puts a second application service in place of the fixture's one and points app at it. The
    // fixture's hook was set on the first service, so opened stays empty and lastOpenedURL is what
    // shows that the request was made.
    app = &engine.addModule(std::make_unique<Application>(none));

    MainMenu& menu = makeMenu();
    Ref<MainMenu> alive(menu);
    menu.RateThisGame();
    EXPECT_EQ(app->lastOpenedURL(), menu.ANDROID_RATE_URL) << "asked for";
    EXPECT_EQ(clicks(), 1u);
    frames(3);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(alive);
    EXPECT_FALSE(app->quitRequested());
}

TEST(MainMenuBareTest, WithoutServicesEveryButtonStillRuns) {
    EngineSettings quiet;
    // Messages about what is absent are swallowed, since this test asks only that the calls
    // return.
    quiet.report = [](const std::string&) {};
    Engine engine(quiet);
    MainMenu& menu = engine.CreateObject("Menu").AddComponent<MainMenu>();
    Text& label = engine.CreateObject("LoadingText").AddComponent<Text>();
    menu.loadingText = &label;
    // The menu gets its first frame before the buttons are used. PlayGame comes last and still has
    // to set the label, although there is no store to write to and no scene to load.
    engine.Tick(kFrame);
    menu.RateThisGame();
    menu.QuitGame();
    menu.Click();
    menu.PlayGame();
    engine.Tick(kFrame);
    EXPECT_EQ(label.text, "Loading...");
}

TEST_F(MainMenuTest, SceneButtonsReachTheMenuThroughTheSceneFile) {
    // The menu's label and the button's target are given as names and resolved on loading. The
    // target "Menu" is a separate object from the canvas, so the press has to cross from one tree
    // to the other.
    loadSceneFile(0, R"({ "objects": [
      { "name": "Menu", "components": [
          { "type": "AudioSource" },
          { "type": "MainMenu", "audioClick": "click", "loadingText": "Canvas/LoadingText" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "LoadingText", "components": [ { "type": "Text" } ] },
          { "name": "PlayButton", "components": [ { "type": "Button", "onClick": [
              { "target": "Menu", "component": "MainMenu", "method": "PlayGame" } ] } ] } ] } ] })");
    frames(1);
    // Drops the load of scene 0 made by loadSceneFile, so that the press accounts for whatever is
    // recorded next.
    loads.clear();
    GameObject* button = engine.Find("Canvas/PlayButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<Button>()->Click());
    EXPECT_EQ(engine.Find("Canvas/LoadingText")->GetComponent<Text>()->text, "Loading...");
    EXPECT_EQ(clicks(), 1u);
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{1}));
}

// The menu's column as the scene lays it out: Play, Quit, Credits down the middle, an ad
// button in a corner. With nothing to quit to, Quit goes and Credits takes its place.
TEST_F(MainMenuTest, WithNothingToQuitToTheQuitButtonGoesAndTheColumnClosesUp) {
    // The column sits at x 0 with steps of 64: 30, 94 and 158. The ad button has a lower y than
    // none of them, at 200, but a different anchor and x, so a shift that looked at y alone would
    // move it by mistake.
    const char* scene = R"({ "objects": [
      { "name": "Menu", "components": [
          { "type": "MainMenu", "audioClick": "click", "quitButton": "Canvas/QuitButton" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "PlayButton", "components": [ { "type": "RectLayout", "position": [0, 30] }, { "type": "Button" } ] },
          { "name": "QuitButton", "components": [ { "type": "RectLayout", "position": [0, 94] }, { "type": "Button" } ] },
          { "name": "CreditsButton", "components": [ { "type": "RectLayout", "position": [0, 158] }, { "type": "Button" } ] },
          { "name": "AdsButton", "components": [ { "type": "RectLayout", "anchorMin": [1, 0], "anchorMax": [1, 0],
              "position": [-16, 200] }, { "type": "Button" } ] } ] } ] })";
    struct Case {
        bool offered;
        float creditsY;
    };
    // With quit offered, Credits stays at 158. Without it, Credits moves up one step of 64 to 94,
    // the place the quit button had.
    for (const Case c : {Case{true, 158.0f}, Case{false, 94.0f}}) {
        SCOPED_TRACE(c.offered ? "quit offered" : "nothing to quit to");
        // Set before the scene is loaded, because the menu reads it while opening. Each round
        // reloads the scene, so the positions start from the file again and not from the previous
        // shift.
        app->quitOffered = c.offered;
        loadSceneFile(0, scene);
        frames(1);
        // Find sees active objects only: the canvas's children are looked at directly.
        const GameObject* canvas = engine.Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        // Looks at direct children only and gives null when the name is not there.
        const auto child = [canvas](const char* name) -> const GameObject* {
            for (const Transform* t : canvas->transform().children())
                if (t->gameObject().name() == name) return &t->gameObject();
            return nullptr;
        };
        // A missing object or layout gives -1, which is none of the expected positions, so it
        // fails the comparison instead of crashing the test.
        const auto y = [&child](const char* name) {
            const GameObject* o = child(name);
            const RectLayout* r = o ? o->GetComponent<RectLayout>() : nullptr;
            return r ? r->position.y : -1.0f;
        };
        ASSERT_NE(child("QuitButton"), nullptr);
        EXPECT_EQ(child("QuitButton")->activeSelf(), c.offered);
        EXPECT_EQ(y("PlayButton"), 30.0f);
        EXPECT_EQ(y("CreditsButton"), c.creditsY);
        EXPECT_EQ(y("AdsButton"), 200.0f) << "not in the column";
    }
}

} // namespace
} // namespace zt::menustest
