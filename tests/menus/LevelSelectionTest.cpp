/*
 * Tests the level selection from opening to leaving: rows become buttons, the store decides which
 * are unlocked, and a press turns the caption into a scene load. The screen is built in code by
 * open(), which wires the controller and runs one frame so that the list exists when it returns.
 * Buttons are then found by name, made of "LevelButton" and the row's caption. A second fixture
 * slows ad loading to follow the interstitial's requests and shows over time, and the last tests
 * build the same screen from scene files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/OndeEstou.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "menus/BotaoLevel.h"
#include "menus/Level_Manager.h"
#include "menus/MenuFixture.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zt::menustest {
namespace {

// Rows as the level selection scene authors them: level 1 enabled and captioned, the
// others locked with their caption shown.
std::vector<Level> authoredRows() {
    std::vector<Level> rows;
    // Row 1 becomes {"1", true, 1, true} and row 2 {"2", false, 0, true}. The last flag shows the
    // caption, so locked rows are still readable.
    for (int n = 1; n <= 14; ++n) rows.push_back(Level{std::to_string(n), n == 1, n == 1 ? 1 : 0, true});
    return rows;
}

// The level selection built in code: a button template with a caption, the container,
// the loading bar and the controller on an object with its own audio source.
class LevelSelectionTest : public MenuFixture {
protected:
    // The rows are taken by value, so a test can pass the same vector again after the screen has
    // changed its own copy. All references are set before the frame runs, because the controller
    // builds its buttons and hides the bar during that frame.
    Level_Manager& open(std::vector<Level> rows = authoredRows()) {
        GameObject& button = engine.CreateTemplate("ButtonTemplate");
        button.AddComponent<Button>();
        GameObject& caption = engine.CreateObject("Caption", &button);
        Text& text = caption.AddComponent<Text>();
        text.text = "?";
        // The template's component points at the template's own caption. The copies must end up
        // pointing at theirs, which the tests see when each button shows a different number.
        button.AddComponent<BotaoLevel>().levelTxtbtn = &text;

        GameObject& grid = engine.CreateObject("Grid");
        GameObject& bar = engine.CreateObject("LoadingBar");
        Slider& slider = bar.AddComponent<Slider>();
        // A value that is neither empty nor full, so that a later test can tell whether the screen
        // ever moves the bar.
        slider.setValue(0.25f);

        GameObject& o = objectWithSource("Levels");
        Level_Manager& manager = o.AddComponent<Level_Manager>();
        manager.audioClick = clip("click");
        manager.botao = &button;
        manager.localBtn = &grid;
        manager.sliderBar = &slider;
        manager.LevelList = std::move(rows);
        frames(1);
        return manager;
    }
    // Gives null when no such button exists. Find sees active objects only, which is also why
    // barShown can use it to tell a hidden bar from a visible one.
    GameObject* button(const std::string& caption) const { return engine.Find("LevelButton" + caption); }
    bool pressable(const std::string& caption) const {
        GameObject* b = button(caption);
        return b && b->GetComponent<Button>()->pressable();
    }
    // Unlike pressable, this does not check for a missing button, so the caption must name one
    // that exists. The result is false when the button is locked.
    bool press(const std::string& caption) const { return button(caption)->GetComponent<Button>()->Click(); }
    bool barShown() const { return engine.Find("LoadingBar") != nullptr; }
};

TEST_F(LevelSelectionTest, FreshStoreOpensOnlyLevelOne) {
    Level_Manager& manager = open();
    GameObject* grid = engine.Find("Grid");
    ASSERT_EQ(grid->transform().childCount(), 14u);
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        const std::string c = std::to_string(n);
        // Children count from 0, so level n is child n - 1. Going through the grid instead of Find
        // checks the order as well as the names.
        GameObject& copy = grid->transform().GetChild(static_cast<std::size_t>(n - 1))->gameObject();
        EXPECT_EQ(copy.name(), "LevelButton" + c) << "in row order";
        const BotaoLevel* b = copy.GetComponent<BotaoLevel>();
        EXPECT_EQ(b->levelTxtbtn->text, c);
        EXPECT_EQ(b->desbloqueadoBtn, n == 1 ? 1 : 0);
        EXPECT_EQ(pressable(c), n == 1);
        EXPECT_TRUE(b->levelTxtbtn->enabled);
    }
    EXPECT_FALSE(barShown()) << "hidden on opening";
    // Index 1 is the row of level 2, which nothing has unlocked.
    EXPECT_EQ(manager.LevelList[1].desbloqueado, 0);
}

TEST_F(LevelSelectionTest, OnlyTheStoredValueOneUnlocksARow) {
    struct Case {
        const char* what;
        int stored; // -1: absent
        bool unlocks;
    };
    // The value 2 separates a test for exactly 1 from a test for anything but zero: it must leave
    // the row locked. For each case the button, the row in the list and the copy's own flag have
    // to agree.
    for (const Case c : {Case{"absent", -1, false}, Case{"zero", 0, false}, Case{"two", 2, false},
                         Case{"one", 1, true}}) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        if (c.stored >= 0) store->SetInt("Level2", c.stored);
        Level_Manager& manager = open();
        EXPECT_EQ(pressable("2"), c.unlocks);
        EXPECT_EQ(manager.LevelList[1].desbloqueado, c.unlocks ? 1 : 0);
        EXPECT_EQ(button("2")->GetComponent<BotaoLevel>()->desbloqueadoBtn, c.unlocks ? 1 : 0);
        EXPECT_FALSE(pressable("3"));
        // Back loads the main menu, which removes this screen. Without it, the next case would
        // have two buttons named LevelButton2 and could look at the old one.
        manager.Back();
        frames(1); // the next case opens a fresh screen
    }
}

TEST_F(LevelSelectionTest, WinningLevelOneOpensLevelTwoNextTime) {
    // Level 1 is won: the score keeper decides with no zombie left.
    ASSERT_TRUE(engine.scenes().LoadNow(1).ok());
    ScoreManager& score = engine.CreateObject("Score").AddComponent<ScoreManager>();
    frames(1);
    score.m_zombiesLeft = 0;
    score.m_humanLeft = 3;
    score.UpdateScore();

    // Index 15 is the level selection. Its file is empty here, so open() can build the screen
    // without meeting a second one.
    ASSERT_TRUE(engine.scenes().LoadNow(15).ok());
    open();
    EXPECT_TRUE(pressable("1"));
    EXPECT_TRUE(pressable("2"));
    EXPECT_FALSE(pressable("3"));
}

TEST_F(LevelSelectionTest, ALockedRowWithBothFlagsOffStillGetsAButton) {
    std::vector<Level> rows = authoredRows();
    // Index 4 is level 5. The row has its enabled flag, unlocked value and caption flag all off,
    // yet it must still produce an object that can be found.
    rows[4] = Level{"5", false, 0, false};
    open(rows);
    ASSERT_NE(button("5"), nullptr);
    EXPECT_FALSE(pressable("5"));
    EXPECT_FALSE(button("5")->GetComponent<BotaoLevel>()->levelTxtbtn->enabled) << "caption hidden";
    EXPECT_FALSE(press("5"));

    // Unlocked in the store, the same row turns on, flags and caption included.
    store->SetInt("Level5", 1);
    // The copies hang under the grid and not under the controller's object, so destroying "Levels"
    // alone would leave the old buttons for Find to return. The frame that follows lets the
    // removals take effect before the screen is opened again.
    engine.Destroy(*engine.Find("Levels"));
    for (int n = 1; n <= 14; ++n) engine.Destroy(*button(std::to_string(n)));
    frames(1);
    open(rows);
    EXPECT_TRUE(pressable("5"));
    EXPECT_TRUE(button("5")->GetComponent<BotaoLevel>()->levelTxtbtn->enabled);
}

TEST_F(LevelSelectionTest, PressingALevelShowsTheBarSetsTheLevelAndLoadsItByName) {
    OndeEstou& router = engine.CreateObject("Router").AddComponent<OndeEstou>();
    store->SetInt("Level3", 1);
    open();
    const std::int32_t before = router.fase;
    // Fetched through the controller because the bar is hidden at this point and Find would not
    // return it.
    const Slider* bar = engine.Find("Levels")->GetComponent<Level_Manager>()->sliderBar.get();

    ASSERT_TRUE(press("3"));
    EXPECT_TRUE(barShown());
    EXPECT_FLOAT_EQ(bar->value(), 0.25f) << "the bar's value is never changed";
    // Checked before a frame runs: the router already holds 3 while the scene change is still
    // pending.
    EXPECT_EQ(router.fase, 3) << "set just before the load (was " << before << ")";
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(store->GetInt(SaveKeys::kLastLevel), 0) << "choosing a level writes nothing";
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{3}));
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "Level3");
}

TEST_F(LevelSelectionTest, TheCaptionIsReadWhenTheButtonIsPressed) {
    open();
    // The object keeps the name LevelButton1, but its press now loads level 4. The level therefore
    // comes from the caption at the time of the press, not from the row the button was built from.
    button("1")->GetComponent<BotaoLevel>()->levelTxtbtn->text = "4";
    ASSERT_TRUE(press("1"));
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{4}));
}

TEST_F(LevelSelectionTest, ACaptionThatNamesNoLevelStartsNothing) {
    // Only the plain numbers 1 to 14 name a level. The value 15 is a real scene, the level
    // selection itself, but not a level; "01" and " 1" would pass a lenient number parser, and the
    // last one does not fit in 32 bits.
    for (const char* caption : {"x", "", " 1", "-1", "01", "15", "99999999999"}) {
        SCOPED_TRACE(std::string("caption \"") + caption + "\"");
        std::vector<Level> rows = authoredRows();
        // Row 0 is unlocked, so the press goes through and the caption alone can stop the load.
        // The button's name follows the caption, and the empty one gives plain "LevelButton".
        rows[0].levelText = caption;
        Level_Manager& manager = open(rows);
        ASSERT_TRUE(press(caption));
        EXPECT_FALSE(barShown()) << "hidden again";
        EXPECT_EQ(clicks(), 0u);
        frames(1);
        EXPECT_TRUE(loads.empty());
        // The screen stays usable.
        manager.Back();
        frames(1);
        EXPECT_EQ(loads, (std::vector<int>{0}));
        // Both records are emptied because the next round expects no loads and no clicks from its
        // own press.
        loads.clear();
        recorder->clear();
    }
}

TEST_F(LevelSelectionTest, BackClicksAndReturnsToTheMainMenu) {
    open().Back();
    EXPECT_EQ(clicks(), 1u);
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{0}));
}

// Interstitials: requested on creation, shown (or requested anew) on the first frame and
// 2 seconds later, and requested again after each close. Loads here take half a second.
class LevelSelectionAdsTest : public LevelSelectionTest {
protected:
    // The delay has to be set before open(), since the first request goes out when the controller
    // is created. Half a second is longer than one frame and shorter than the 2 second step, so
    // the ad is missing at the first moment and ready at the second.
    void SetUp() override {
        AdSettings s = ads->settings();
        s.loadDelaySeconds = 0.5;
        ASSERT_TRUE(ads->setSettings(s).ok());
    }
    std::size_t requests() const { return adCalls(AdCall::What::Load, AdKind::Interstitial); }
    // Counts accepted shows, leaving out attempts the ad service turned down.
    std::size_t shows() const { return adCalls(AdCall::What::Show, AdKind::Interstitial, true); }
};

TEST_F(LevelSelectionAdsTest, RequestsOnCreationAndAtOnceThenShowsTwoSecondsLater) {
    open();
    EXPECT_EQ(requests(), 2u) << "on creation, and on the first frame since the first had not loaded";
    EXPECT_EQ(shows(), 0u);
    // Stops just short of the 2 second step, and the loop below then goes on frame by frame to
    // catch the moment of the show. Its limit of 2.5 seconds keeps it from running forever if the
    // ad never appears.
    seconds(1.9f);
    EXPECT_EQ(requests(), 2u);
    while (shows() == 0 && engine.time().time() < 2.5) frames(1);
    EXPECT_EQ(shows(), 1u) << "loaded by then";
    EXPECT_NEAR(engine.time().time(), 2.0, 0.02);
    EXPECT_EQ(requests(), 2u);
    frames(1); // the ad opens and closes at the next frame start
    EXPECT_EQ(requests(), 3u) << "a close requests a new one at once";
    // After the close nothing is scheduled any more: the third request loads, but five seconds
    // later there is still just the one show.
    seconds(5.0f);
    EXPECT_EQ(requests(), 3u);
    EXPECT_EQ(shows(), 1u);
}

TEST_F(LevelSelectionAdsTest, EachCloseRequestsANewOne) {
    Level_Manager& manager = open();
    seconds(2.1f);
    frames(2);
    ASSERT_EQ(requests(), 3u);
    // One second is enough for the half-second load, so the third request is ready for the first
    // round.
    seconds(1.0f); // the new one has loaded
    for (std::size_t round = 0; round < 3; ++round) {
        ASSERT_TRUE(manager.interstitial->IsLoaded());
        manager.interstitial->Show();
        frames(2);
        // Starts from the 3 requests made so far: round 0 expects 4, round 1 expects 5 and round 2
        // expects 6.
        EXPECT_EQ(requests(), 4u + round);
        seconds(1.0f);
    }
}

TEST_F(LevelSelectionAdsTest, NothingLoadedMeansAnotherRequestAtEachDueMoment) {
    useAds("none");
    open();
    seconds(2.1f);
    // One request on creation, one on the first frame and one at 2 seconds. With no ad ever
    // loaded, the last two moments ask again where they would otherwise show.
    EXPECT_EQ(requests(), 3u);
    EXPECT_EQ(shows(), 0u);
}

TEST_F(LevelSelectionAdsTest, LeavingWithinTwoSecondsCancelsTheDelayedStep) {
    Level_Manager& manager = open();
    seconds(1.0f);
    // Leaving after 1 second removes the controller. The 3 seconds that follow pass the 2 second
    // mark, where a surviving delayed step would have shown the ad that had loaded by then.
    manager.Back();
    seconds(3.0f);
    EXPECT_EQ(loads, (std::vector<int>{0}));
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(shows(), 0u);
}

// The screen as its scene file authors it, with the button template in its own file.
TEST_F(LevelSelectionTest, TheSceneFileBuildsTheListFromItsRows) {
    // The caption's path starts with the template's own root name. Each copy must resolve it to
    // its own child, which the check on LevelButton2/Caption confirms.
    writeTemplate("LevelButton", R"({ "name": "LevelButton", "components": [
        { "type": "Button" }, { "type": "BotaoLevel", "levelTxtbtn": "LevelButton/Caption" } ],
      "children": [ { "name": "Caption", "components": [ { "type": "Text", "text": "?" } ] } ] })");
    store->SetInt("Level2", 1);
    // Rows 2 and 3 leave out the enabled and unlocked keys, so they rely on the defaults, which
    // must mean locked. Level 2 is opened by the store value set above, and level 3 stays shut.
    loadSceneFile(15, R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Grid" },
          { "name": "LoadingBar", "components": [ { "type": "Slider", "value": 0.1 } ] } ] },
      { "name": "Levels", "components": [
          { "type": "AudioSource" },
          { "type": "Level_Manager", "audioClick": "click", "botao": { "template": "LevelButton" },
            "localBtn": "Canvas/Grid", "sliderBar": "Canvas/LoadingBar",
            "LevelList": [
              { "levelText": "1", "habilitado": true, "desbloqueado": 1, "txtAtivo": true },
              { "levelText": "2", "txtAtivo": true },
              { "levelText": "3", "txtAtivo": true } ] } ] } ] })");
    frames(1);
    EXPECT_EQ(engine.Find("Canvas/Grid")->transform().childCount(), 3u);
    EXPECT_EQ(engine.Find("Canvas/Grid/LevelButton2/Caption")->GetComponent<Text>()->text, "2");
    EXPECT_TRUE(pressable("2"));
    EXPECT_FALSE(pressable("3"));
    // loadSceneFile has itself recorded a load of scene 15, which would otherwise stand in front
    // of the 2 expected below.
    loads.clear();
    ASSERT_TRUE(press("2"));
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{2}));
}

TEST_F(LevelSelectionTest, ABadLevelRowIsALoadErrorNamingTheKey) {
    // The first file has a known key with a number where text is needed; the second has a key that
    // rows do not have. Both must make the load fail with a message naming that key, instead of
    // giving an empty row.
    data.write("scenes/LevelSelect.json", R"({ "objects": [ { "name": "Levels", "components": [
        { "type": "Level_Manager", "LevelList": [ { "levelText": 1 } ] } ] } ] })");
    const Status s = engine.scenes().LoadNow(15);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("levelText"), std::string::npos) << s.message();

    data.write("scenes/LevelSelect.json", R"({ "objects": [ { "name": "Levels", "components": [
        { "type": "Level_Manager", "LevelList": [ { "nivel": "1" } ] } ] } ] })");
    const Status unknown = engine.scenes().LoadNow(15);
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.message().find("nivel"), std::string::npos) << unknown.message();
}

} // namespace
} // namespace zt::menustest
