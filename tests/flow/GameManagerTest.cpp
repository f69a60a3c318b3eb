#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/OndeEstou.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"

namespace zt::flowtest {
namespace {

class GameManagerTest : public FlowFixture {
protected:
    // A level running with its ads loaded (the interstitial loads a frame after it is asked for).
    void playLevel(int level) {
        boot();
        load(level);
        frames(1);
    }
    void win() {
        score()->m_zombiesLeft = 0;
        score()->UpdateScore();
    }
    void lose() {
        score()->m_humanLeft = 0;
        score()->UpdateScore();
    }
    std::vector<std::string> videoShows() const {
        std::vector<std::string> out;
        for (const AdCall& c : adCalls(AdCall::What::Show, AdKind::Video)) out.push_back(c.name);
        return out;
    }
};

TEST_F(GameManagerTest, TheFirstLevelOfARunIsStartedByTheGameStatesFirstFrame) {
    levelOptions[1].bootstrap = false; // nothing else may mark the level as started
    boot();
    load(1);
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->jogoComecou);
    // StartUI hides the panel and the loading bar 0.001 s later.
    ASSERT_FALSE(named("PausePanel").empty());
    EXPECT_TRUE(named("PausePanel")[0]->activeSelf());
    frames(1);
    EXPECT_FALSE(named("PausePanel")[0]->activeSelf());
    EXPECT_FALSE(named("LoadingBarSlider")[0]->activeSelf());
    EXPECT_EQ(app.sleepTimeout, Application::kNeverSleep);
}

TEST_F(GameManagerTest, EveryLevelLoadStartsAGameAndNoOtherSceneDoes) {
    for (int level = 1; level <= 14; ++level) levelOptions[level].bootstrap = false;
    boot();
    load(1);
    for (int index : {0, 15, 16, 17, 18, 19, 20, 2, 11, 14}) {
        game()->jogoComecou = false;
        load(index);
        EXPECT_EQ(game()->jogoComecou, index >= 1 && index <= 14) << "scene " << index;
    }
}

TEST_F(GameManagerTest, AWinUnlocksTheNextLevelShowsTheAdsAndLoadsTheWinScreenTwoSecondsLater) {
    playLevel(5);
    win();
    EXPECT_FALSE(game()->jogoComecou);
    EXPECT_EQ(store.GetInt(SaveKeys::levelKey(6)), 1);
    EXPECT_EQ(store.PeekSaved("Level6"), std::optional<std::string>("1"));
    // The unlock's save takes the level last played with it.
    EXPECT_EQ(store.PeekSaved("estavaJogando"), std::optional<std::string>("5"));

    const auto interstitials = adCalls(AdCall::What::Show, AdKind::Interstitial);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_TRUE(interstitials[0].accepted);
    EXPECT_EQ(videoShows(), (std::vector<std::string>{"rewardedVideo", "video"}));

    run(1.9f);
    EXPECT_EQ(activeScene(), 5);
    run(0.2f);
    EXPECT_EQ(activeScene(), 19);
    EXPECT_EQ(scenes->builds(19), 1);
}

TEST_F(GameManagerTest, APauseDuringTheWaitHoldsTheEndScreenBackByItsLength) {
    playLevel(2);
    win();
    run(1.0f);
    display()->Pause();
    run(3.0f);
    EXPECT_EQ(activeScene(), 2);
    display()->PauseReturn();
    run(0.9f);
    EXPECT_EQ(activeScene(), 2);
    run(0.2f);
    EXPECT_EQ(activeScene(), 19);
}

TEST_F(GameManagerTest, ALossShowsNoVideoSavesNothingAndLoadsTheLoseScreen) {
    playLevel(3);
    lose();
    EXPECT_FALSE(game()->jogoComecou);
    EXPECT_TRUE(videoShows().empty());
    EXPECT_EQ(adCalls(AdCall::What::Show, AdKind::Interstitial).size(), 1u);
    EXPECT_EQ(store.GetInt(SaveKeys::kLastLevel), 3);
    EXPECT_EQ(store.PeekSaved("estavaJogando"), std::nullopt);
    EXPECT_FALSE(store.HasKey("Level4"));
    EXPECT_TRUE(store.IsDirty()); // the level last played waits for the next save
    run(2.1f);
    EXPECT_EQ(activeScene(), 20);
    EXPECT_EQ(store.GetInt(SaveKeys::kLastLevel), 3); // still read right by the lose screen
}

TEST_F(GameManagerTest, WinAndLossInOneUpdateEndOnTheLoseScreen) {
    playLevel(4);
    score()->m_zombiesLeft = 0;
    score()->m_humanLeft = -2;
    score()->UpdateScore();
    EXPECT_EQ(score()->m_humanLeft, 0);
    EXPECT_EQ(store.PeekSaved("Level5"), std::optional<std::string>("1"));
    EXPECT_EQ(videoShows(), (std::vector<std::string>{"rewardedVideo", "video"}));
    run(2.1f);
    // Both routines end in the same frame; the loads run in request order, win first.
    EXPECT_EQ(scenes->builds(19), 1);
    EXPECT_EQ(scenes->builds(20), 1);
    EXPECT_EQ(activeScene(), 20);
}

TEST_F(GameManagerTest, TheInterstitialIsLoadedOnceAndShownAtMostOncePerRun) {
    playLevel(1);
    win();
    run(2.1f);
    ASSERT_EQ(activeScene(), 19);
    load(2);
    frames(2);
    lose();
    run(2.1f);
    load(3);
    win();
    EXPECT_EQ(adCalls(AdCall::What::Load, AdKind::Interstitial).size(), 1u);
    EXPECT_EQ(adCalls(AdCall::What::Show, AdKind::Interstitial).size(), 1u);
}

TEST_F(GameManagerTest, AFurtherWinDuringTheWaitLoadsTheWinScreenAgain) {
    playLevel(6);
    win();
    run(1.0f);
    win(); // a further death before the win screen
    run(1.1f);
    EXPECT_EQ(activeScene(), 19);
    EXPECT_EQ(scenes->builds(19), 1);
    run(1.0f);
    EXPECT_EQ(scenes->builds(19), 2);
}

// A human lost a second after the win starts a wait of its own that outlasts the win
// screen; a player quick to the next level must play it, not be sent to the lose screen.
TEST_F(GameManagerTest, AnEndDecidedLateInALevelNeverLandsOnTheNextLevel) {
    playLevel(6);
    win();
    run(1.0f);
    lose();
    run(1.1f);
    ASSERT_EQ(activeScene(), 19);
    load(7);
    frames(1);
    run(3.0f);
    EXPECT_EQ(activeScene(), 7);
    EXPECT_EQ(scenes->builds(20), 0);
    EXPECT_TRUE(game()->jogoComecou);
}

TEST_F(GameManagerTest, WithoutVideoAdsAWinStillReachesTheWinScreen) {
    bootWithVideoAds = false;
    playLevel(7);
    win();
    EXPECT_TRUE(videoShows().empty());
    run(2.1f);
    EXPECT_EQ(activeScene(), 19);
}

TEST_F(GameManagerTest, AMissingEndScreenLeavesTheGameInTheLevelAndIsReportedOnce) {
    playLevel(8);
    auto list = engine.scenes().buildList();
    list.erase(list.begin() + 19);
    engine.scenes().setBuildList(list);
    reports.clear();
    win();
    run(3.0f);
    EXPECT_EQ(activeScene(), 8);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("19"), std::string::npos);
}

TEST(GameManagerBareTest, RunsWithoutAdsApplicationOrRouter) {
    Engine engine;
    auto& go = engine.CreateObject("Game");
    auto& g = go.AddComponent<GameManager>();
    engine.Tick(kFrame);
    EXPECT_TRUE(g.jogoComecou);
    g.WinGame();
    g.LoseGame();
    for (int i = 0; i < 150; ++i) engine.Tick(kFrame);
    EXPECT_EQ(g.interstitial, nullptr);
}

} // namespace
} // namespace zt::flowtest
