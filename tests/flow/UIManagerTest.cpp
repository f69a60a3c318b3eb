#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/OndeEstou.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "game/ObjectNames.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {
namespace {

class UIManagerTest : public FlowFixture {
protected:
    void playLevel(int level) {
        boot();
        load(level);
        frames(1);
    }
    GameObject& panel() { return *named("PausePanel").at(0); }
    Animator& panelAnimator() { return *panel().GetComponent<Animator>(); }
    float timeScale() const { return engine.time().timeScale(); }
    void pressPause() { ASSERT_TRUE(button("PauseButton")->Click()); }
    // The resume button sits on the panel: it can be pressed only while the panel shows.
    void pressResume() { ASSERT_TRUE(button("BtnPauseReturn")->Click()); }
    // Shown: found by name, as active objects are.
    bool shown(const char* name) const { return engine.Find(name) != nullptr; }
};

TEST_F(UIManagerTest, LabelsShowGoldHumansZombiesAndLevel) {
    store.SetInt(SaveKeys::kGold, 12);
    playLevel(1);
    score()->EliminaZombie(3);
    frames(1);
    EXPECT_EQ(label("goldUI")->text, "12");
    EXPECT_EQ(label("humanLeftUI")->text, "5");
    EXPECT_EQ(label("zombieLeftUI")->text, "2");
    EXPECT_EQ(label("txt_Level")->text, "1");
}

TEST_F(UIManagerTest, OutsideTheLevelsTheDisplayChangesNothing) {
    scenes->add(19, [](Engine& e, FlowScenes::Roots& roots) {
        GameObject& g = e.CreateTemplate("goldUI");
        g.AddComponent<Text>().text = "win";
        roots.push_back(&g);
    });
    playLevel(1);
    Text* levelGold = display()->goldUI.get();
    load(19);
    display()->PegaDados();
    display()->UpdateUI();
    frames(2);
    EXPECT_EQ(label("goldUI")->text, "win");
    EXPECT_EQ(display()->goldUI.get(), nullptr); // the level's label went with its scene
    EXPECT_NE(levelGold, label("goldUI"));
}

TEST_F(UIManagerTest, PauseSlidesThePanelInAndStopsTimeAndPressingItAgainStaysPaused) {
    playLevel(3);
    ASSERT_FALSE(panel().activeSelf());
    pressPause();
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(panelAnimator().currentState(), "Move_UI_Win");
    EXPECT_EQ(timeScale(), 0.0f);
    run(0.3f); // the slide plays on real time while the game stands still
    const float slid = panelAnimator().stateTime();
    EXPECT_GT(slid, 0.2f);
    pressPause();
    EXPECT_EQ(panelAnimator().currentState(), "Move_UI_Win");
    EXPECT_LT(panelAnimator().stateTime(), slid);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(UIManagerTest, ResumeRestartsTimeAndHidesThePanelAfterItsSlideOut) {
    playLevel(3);
    pressPause();
    run(1.0f);
    pressResume();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(panelAnimator().currentState(), "Move_UI_Win_out");
    run(0.7f);
    EXPECT_TRUE(panel().activeSelf());
    run(0.2f);
    EXPECT_FALSE(panel().activeSelf());
}

TEST_F(UIManagerTest, ResumeThenPauseWithinTheSlideOutHidesThePanelOnceThatResumeHasHadItsRunningTime) {
    playLevel(3);
    pressPause();
    pressResume();
    run(0.5f);
    pressPause(); // the first resume's hide has 0.3 s of running time left
    run(2.0f);
    EXPECT_TRUE(panel().activeSelf());
    pressResume();
    run(0.2f);
    EXPECT_TRUE(panel().activeSelf());
    run(0.2f);
    // Hidden by the first resume's wait, while the second slide-out is still due to play.
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(panelAnimator().currentState(), "Move_UI_Win_out");
}

TEST_F(UIManagerTest, EachLevelLoadWiresThatScenesButtonsOnce) {
    playLevel(1);
    load(2);
    load(2);
    frames(1);
    EXPECT_EQ(button("PauseButton")->onClick.size(), 1u);
    EXPECT_EQ(button("BtnPauseReturn")->onClick.size(), 1u);
    display()->PegaDados(); // again in the same scene: still one handler each
    EXPECT_EQ(button("PauseButton")->onClick.size(), 1u);
    pressPause();
    EXPECT_EQ(timeScale(), 0.0f);
}

// The pause panel's ways out of a level in play: RESTART loads the same level afresh, MENU
// the main menu. Neither wins nor loses it, and time runs again.
TEST_F(UIManagerTest, TheWaysOutLeaveTheLevelUndecidedWithTimeRunning) {
    struct Case {
        const char* button;
        int lands; // the scene loaded
    };
    for (const Case& c : {Case{ObjectNames::kPauseRestartButton, 3}, Case{ObjectNames::kPauseMenuButton, 0}}) {
        SCOPED_TRACE(c.button);
        store.DeleteAll();
        store.SetInt(SaveKeys::kLastLevel, 7);
        store.Save();
        playLevel(3);
        score()->EliminaZombie(2);
        const std::int32_t zombiesLeft = score()->m_zombiesLeft;
        pressPause();
        ASSERT_TRUE(shown(c.button)) << "on the panel";
        ASSERT_TRUE(button(c.button)->Click());
        frames(1);
        EXPECT_EQ(activeScene(), c.lands);
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(store.PeekSaved(SaveKeys::kLastLevel), "7") << "leaving saves nothing";
        EXPECT_FALSE(store.HasKey(SaveKeys::levelKey(4))) << "not won";
        if (c.lands == 3) {
            EXPECT_TRUE(game()->jogoComecou) << "the level plays again";
            EXPECT_GT(score()->m_zombiesLeft, zombiesLeft) << "its counters start afresh";
            EXPECT_FALSE(panel().activeSelf());
        }
        run(3.0f);
        EXPECT_EQ(activeScene(), c.lands) << "no end screen follows";
    }
}

TEST_F(UIManagerTest, AResumeJustBeforeARestartLeavesTheNextLevelsPanelAlone) {
    playLevel(4);
    pressPause();
    pressResume();
    frames(6); // 0.1 s of the resume's 0.8 s slide-out
    pressPause();
    ASSERT_TRUE(button(ObjectNames::kPauseRestartButton)->Click());
    frames(3);
    ASSERT_EQ(activeScene(), 4);
    run(0.3f);
    // The new level's own pause and resume: its panel slides out for the whole 0.8 s,
    // whatever the old level's resume had left to wait.
    pressPause();
    pressResume();
    run(0.5f);
    EXPECT_TRUE(panel().activeSelf()) << "still sliding out";
    run(0.5f);
    EXPECT_FALSE(panel().activeSelf());
}

TEST_F(UIManagerTest, OnceTheLevelIsDecidedTheWaysOutAreHiddenAndDoNothing) {
    struct Case {
        const char* how;
        void (GameManager::*decide)();
        int endScreen;
    };
    for (const Case& c : {Case{"won", &GameManager::WinGame, 19}, Case{"lost", &GameManager::LoseGame, 20}}) {
        SCOPED_TRACE(c.how);
        playLevel(2);
        // Decided while paused, and paused once decided: either way only resume is offered.
        pressPause();
        EXPECT_TRUE(shown(ObjectNames::kPauseRestartButton));
        EXPECT_TRUE(shown(ObjectNames::kPauseMenuButton));
        (game()->*c.decide)();
        frames(1);
        EXPECT_FALSE(shown(ObjectNames::kPauseRestartButton));
        EXPECT_FALSE(shown(ObjectNames::kPauseMenuButton));
        pressResume();
        pressPause();
        EXPECT_FALSE(shown(ObjectNames::kPauseRestartButton));
        EXPECT_FALSE(shown(ObjectNames::kPauseMenuButton));
        EXPECT_TRUE(shown("BtnPauseReturn"));
        // Called all the same (bound to some other control), they leave nothing.
        display()->PauseRestart();
        display()->PauseMenu();
        frames(1);
        EXPECT_EQ(activeScene(), 2);
        EXPECT_EQ(timeScale(), 0.0f);
        pressResume();
        run(2.5f);
        EXPECT_EQ(activeScene(), c.endScreen);
    }
}

TEST_F(UIManagerTest, ALevelWithoutDisplayObjectsStillPausesAndShowsNothing) {
    levelOptions[5].hud = false;
    playLevel(5);
    display()->UpdateUI();
    display()->StartUI();
    display()->Pause();
    EXPECT_EQ(timeScale(), 0.0f);
    display()->PauseReturn();
    run(1.0f);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(display()->goldUI.get(), nullptr);
}

struct SoundCase {
    const char* name;
    int flag; // -1 absent
    float volume;
};

class UIManagerSoundTest : public UIManagerTest, public ::testing::WithParamInterface<SoundCase> {};

// Made at the first level load, after the router's first frame: an absent flag means on here.
TEST_P(UIManagerSoundTest, CreationAppliesTheStoredSoundFlag) {
    const SoundCase c = GetParam();
    if (c.flag >= 0) store.SetBool(SaveKeys::kSound, c.flag == 1);
    playLevel(1);
    EXPECT_EQ(audio.listener().volume, c.volume);
    EXPECT_EQ(audio.listener().pause, c.volume == 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Flags, UIManagerSoundTest,
                         ::testing::Values(SoundCase{"absent", -1, 1.0f}, SoundCase{"false", 0, 0.0f},
                                           SoundCase{"true", 1, 1.0f}),
                         [](const ::testing::TestParamInfo<SoundCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace zt::flowtest
