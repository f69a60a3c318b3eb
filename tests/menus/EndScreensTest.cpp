/*
 * Tests the screens shown after a level by attaching their controllers to bare objects and calling
 * the button methods directly. The stored last level is the shared input: a test writes it, opens
 * a screen, presses a button and compares the scene index that gets loaded. A press only asks for
 * a load, which happens on the next frame and removes the screen, so a controller reference is
 * good for one loaded press and a new screen is opened for the next. Further tests cover the
 * jingles, the click sound and the path from a lost level back to its replay.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "menus/LoseController.h"
#include "menus/MenuFixture.h"
#include "menus/Victory_Controller.h"
#include "menus/WinController.h"
#include "platform/media/AudioSource.h"

namespace zt::menustest {
namespace {

class EndScreensTest : public MenuFixture {
protected:
    // The clip is assigned before the frame runs, because the jingle is played during that first
    // frame; assigned afterwards, it would come too late. The returned reference dies with the
    // scene as soon as a button's load takes effect.
    WinController& win() {
        WinController& w = objectWithSource("Win").AddComponent<WinController>();
        w.musicaVitoria = clip("win_jingle");
        frames(1);
        return w;
    }
    LoseController& lose() {
        LoseController& l = objectWithSource("Lose").AddComponent<LoseController>();
        l.musicaPerdeu = clip("lose_jingle");
        frames(1);
        return l;
    }
    // Presses one button and returns the build index it loaded.
    template <class F>
    int pressed(F press) {
        // Earlier loads are dropped so that the size check counts this press alone. The check is
        // an EXPECT because a gtest ASSERT cannot be used in a function that returns a value; -1
        // then stands for no load and matches no build index.
        loads.clear();
        press();
        frames(1);
        EXPECT_EQ(loads.size(), 1u);
        return loads.empty() ? -1 : loads.back();
    }
    // Empties the store first, so nullopt really means an absent key and not the value of the
    // previous case. Saving at the end leaves the store with no pending changes, which lets a
    // later IsDirty check speak for the screens alone.
    void lastLevel(std::optional<std::int32_t> v) {
        store->DeleteAll();
        if (v) store->SetInt(SaveKeys::kLastLevel, *v);
        ASSERT_TRUE(store->Save());
    }
};

TEST_F(EndScreensTest, PlayAgainAndNextLevelFollowTheStoredLastLevel) {
    struct Case {
        std::optional<std::int32_t> stored;
        int again, next;
    };
    // With 5 stored, play again loads 5 and next level loads 6. With nothing stored both buttons
    // load level 1, so the absent case is not treated as level 1 plus one.
    const Case cases[] = {
        {5, 5, 6},
        {1, 1, 2},
        {14, 14, 15}, // after the last level, next-level opens the level selection
        {std::nullopt, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        lastLevel(c.stored);
        WinController& w1 = win();
        EXPECT_EQ(pressed([&] { w1.JogarNovamente(); }), c.again);
        WinController& w2 = win();
        EXPECT_EQ(pressed([&] { w2.ProximaFase(); }), c.next);
        LoseController& l = lose();
        EXPECT_EQ(pressed([&] { l.JogarNovamente(); }), c.again);
    }
}

TEST_F(EndScreensTest, TheLevelsLoadedFromTheStoreAreRecorded) {
    // Read before the next frame: its scene load takes the screen away.
    lastLevel(9);
    WinController& w = win();
    // Both buttons are pressed within one frame, so the controller still exists when its two
    // fields are read. With 9 stored, they hold 9 and 10.
    w.ProximaFase();
    w.JogarNovamente();
    EXPECT_EQ(w.faseAnterior, 9);
    EXPECT_EQ(w.faseProxima, 10);
    frames(1);
    LoseController& l = lose();
    l.JogarNovamente();
    EXPECT_EQ(l.faseAnterior, 9);
    frames(1);

    // With no stored value the buttons still start level 1, but the recorded fields stay 0: they
    // tell what came from the store, not what was loaded.
    lastLevel(std::nullopt);
    WinController& fresh = win();
    fresh.JogarNovamente();
    fresh.ProximaFase();
    EXPECT_EQ(fresh.faseAnterior, 0) << "level 1 was not the stored value";
    EXPECT_EQ(fresh.faseProxima, 0);
}

TEST_F(EndScreensTest, AStoredValueThatNamesNoSceneStartsLevelOne) {
    // Build indices run from 0 to 20, so 21 is the first one past the end. The largest 32-bit
    // value matters for next level, where adding one before checking the range would overflow.
    for (const std::int32_t damaged : {21, 99, -7, std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(damaged);
        lastLevel(damaged);
        WinController& w1 = win();
        EXPECT_EQ(pressed([&] { w1.JogarNovamente(); }), 1);
        WinController& w2 = win();
        EXPECT_EQ(pressed([&] { w2.ProximaFase(); }), 1);
        LoseController& l = lose();
        EXPECT_EQ(pressed([&] { l.JogarNovamente(); }), 1);
    }
    // Text that is no number at all, which reads 0 as an int.
    for (const char* damaged : {"abc", "", "3x", "03"}) {
        SCOPED_TRACE(damaged);
        // Written as text over the value left by the loop above. The entry "03" shows that a
        // number with a leading zero is not accepted as level 3.
        store->SetString(SaveKeys::kLastLevel, damaged);
        WinController& w1 = win();
        EXPECT_EQ(pressed([&] { w1.JogarNovamente(); }), 1);
        WinController& w2 = win();
        EXPECT_EQ(pressed([&] { w2.ProximaFase(); }), 1);
    }
    // A damaged value is handled quietly, with nothing sent to the engine's report. The streamed
    // front() is evaluated only when the check fails, that is, when the list has an entry.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(EndScreensTest, MenuButtonsIgnoreTheStore) {
    // One stored level and one absent key give the same targets: 0 is the main menu and 15 the
    // level selection.
    for (const std::optional<std::int32_t> stored : {std::optional<std::int32_t>(6), std::optional<std::int32_t>()}) {
        lastLevel(stored);
        WinController& w1 = win();
        EXPECT_EQ(pressed([&] { w1.MainMenu(); }), 0);
        WinController& w2 = win();
        EXPECT_EQ(pressed([&] { w2.LevelsMenu(); }), 15);
        LoseController& l1 = lose();
        EXPECT_EQ(pressed([&] { l1.MainMenu(); }), 0);
        LoseController& l2 = lose();
        EXPECT_EQ(pressed([&] { l2.LevelsMenu(); }), 15);
    }
    EXPECT_FALSE(store->IsDirty()) << "the end screens write nothing";
}

TEST_F(EndScreensTest, JinglesPlayOnceAndTheButtonsMakeNoClick) {
    lastLevel(3);
    WinController& w = win();
    EXPECT_EQ(recorder->count("win_jingle"), 1u);
    // The test never assigns audioSource, so the controller must have picked up the source on its
    // own object.
    EXPECT_EQ(w.audioSource.get(), w.gameObject().GetComponent<AudioSource>());
    LoseController& l = lose();
    EXPECT_EQ(recorder->count("lose_jingle"), 1u);
    // No frame runs between these calls, so both screens outlive all seven presses and the click
    // count covers the whole set.
    w.JogarNovamente();
    w.ProximaFase();
    w.MainMenu();
    w.LevelsMenu();
    l.JogarNovamente();
    l.MainMenu();
    l.LevelsMenu();
    EXPECT_EQ(clicks(), 0u);
    frames(1);
    EXPECT_EQ(recorder->count("win_jingle"), 1u);
}

TEST_F(EndScreensTest, TheVictoryScreensBackButtonClicksAndReturnsToTheMainMenu) {
    GameObject& o = objectWithSource("Victory");
    Victory_Controller& v = o.AddComponent<Victory_Controller>();
    // Unlike the win and lose screens, this one gets its audio source from the test, and its
    // button does make a click.
    v.audiosource = o.GetComponent<AudioSource>();
    v.audioClick = clip("click");
    frames(1);
    EXPECT_EQ(pressed([&] { v.btnBack(); }), 0);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(EndScreensTest, PlayAgainAfterALossReplaysTheLevelActuallyLost) {
    // Play starts at level 1 from the menu; the player then loses level 3.
    store->SetInt(SaveKeys::kLastLevel, 1);
    // Loading scene 3 makes it the active level while the store still says 1. UpdateScore then
    // sees no humans left with 4 zombies standing, which is a loss, and the level it stores must
    // be 3 for the replay to go there.
    ASSERT_TRUE(engine.scenes().LoadNow(3).ok());
    ScoreManager& score = engine.CreateObject("Score").AddComponent<ScoreManager>();
    frames(1);
    score.m_zombiesLeft = 4;
    score.m_humanLeft = 0;
    score.UpdateScore();

    // Index 20 is the lose scene. Its file has no objects, so lose() supplies the controller.
    ASSERT_TRUE(engine.scenes().LoadNow(20).ok());
    LoseController& l = lose();
    EXPECT_EQ(pressed([&] { l.JogarNovamente(); }), 3);
    EXPECT_FALSE(store->HasKey("Level4")) << "a loss unlocks nothing";
}

} // namespace
} // namespace zt::menustest
