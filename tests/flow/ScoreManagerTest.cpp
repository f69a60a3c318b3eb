/*
 * Plays booted levels through the flow fixture and checks how the score keeper moves gold and the
 * two counters between its fields, the store and the labels. A test loads a level, sets the
 * keeper's fields or the stored gold directly, calls one operation, and then compares the field
 * with the store. Reading the value back with GetInt and reading what was saved with PeekSaved are
 * separate checks. Changing a counter decides nothing by itself; a win is recorded when
 * UpdateScore runs. The last test uses a bare engine with none of that around it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "flow/FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class ScoreManagerTest : public FlowFixture {
protected:
    void playLevel(int level) {
        boot();
        load(level);
    }
};

TEST_F(ScoreManagerTest, GoldOperationsChangeTheTotalAndSaveItSaturatingAtTheInt32Limits) {
    struct Case {
        const char* name;
        bool collect; // ColetaGold, else PerdeGold
        std::int32_t held;
        std::int32_t amount;
        std::int32_t expected;
    };
    // The last three rows would overflow plain 32-bit arithmetic. Losing kMin from 0 means adding
    // 2147483648, one more than kMax, so the total stops at kMax.
    const Case cases[] = {
        {"collect", true, 12, 5, 17},
        {"lose more than held", false, 3, 10, -7},
        {"collect a negative amount", true, 4, -6, -2},
        {"collect past the top", true, kMax - 1, 5, kMax},
        {"lose past the bottom", false, kMin + 1, 5, kMin},
        {"lose the lowest amount", false, 0, kMin, kMax},
    };
    playLevel(1);
    ScoreManager& s = *score();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwriting the held gold makes each row independent of the total the row before it left
        // behind.
        s.m_gold = c.held;
        if (c.collect) s.ColetaGold(c.amount);
        else s.PerdeGold(c.amount);
        EXPECT_EQ(s.m_gold, c.expected);
        EXPECT_EQ(store.GetInt(SaveKeys::kGold), c.expected);
        EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), std::optional<std::string>(std::to_string(c.expected)));
    }
}

TEST_F(ScoreManagerTest, SalvaGoldStoresAndSavesWithoutTouchingTheHeldGold) {
    playLevel(1);
    score()->m_gold = 7;
    // The amount saved is the argument, not the field: 42 reaches the store while 7 stays in hand.
    score()->SalvaGold(42);
    EXPECT_EQ(score()->m_gold, 7);
    EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), std::optional<std::string>("42"));
}

TEST_F(ScoreManagerTest, EliminaChangesOnlyItsCounterAndDecidesNothing) {
    playLevel(1);
    ScoreManager& s = *score();
    ASSERT_EQ(s.m_zombiesLeft, 5);
    ASSERT_EQ(s.m_humanLeft, 5);
    s.EliminaZombie(5);
    s.EliminaHuman(7);
    EXPECT_EQ(s.m_zombiesLeft, 0);
    EXPECT_EQ(s.m_humanLeft, -2);
    // One above the lowest value, less 3, would wrap round to a large positive count; the counter
    // has to stop at kMin instead.
    s.m_zombiesLeft = kMin + 1;
    s.EliminaZombie(3);
    EXPECT_EQ(s.m_zombiesLeft, kMin);
    // Three seconds of play give an end screen time to appear, so staying in scene 1 shows that
    // counters at or below zero are not acted on without UpdateScore.
    run(3.0f);
    EXPECT_EQ(activeScene(), 1);
    EXPECT_TRUE(game()->jogoComecou);
    EXPECT_FALSE(store.HasKey("Level2"));
    EXPECT_FALSE(store.HasKey(SaveKeys::kLastLevel));
}

TEST_F(ScoreManagerTest, ASecondScoreKeeperDestroysItsObjectAndLeavesTheCountersAlone) {
    playLevel(1);
    ScoreManager* first = score();
    first->m_gold = 33;
    GameObject& other = engine.CreateObject("Other");
    auto& second = other.AddComponent<ScoreManager>();
    // Set after the duplicate is already marked destroyed; the frame further down then shows that
    // its 99 never reaches the first keeper.
    second.m_gold = 99;
    EXPECT_TRUE(other.isDestroyed());
    EXPECT_EQ(score(), first);
    EXPECT_EQ(first->m_gold, 33);
    frames(1);
    EXPECT_EQ(first->m_gold, 33);
}

TEST_F(ScoreManagerTest, TheFirstFrameTakesTheRoutersLevelRowAndReloadsTheGold) {
    levelOptions[4].bootstrap = false;
    // The gold must be stored before the level loads, because the keeper reads it as the level
    // starts.
    store.SetInt(SaveKeys::kGold, 25);
    playLevel(4);
    EXPECT_EQ(score()->fase, 4);
    EXPECT_EQ(score()->m_zombiesLeft, 7);
    EXPECT_EQ(score()->m_humanLeft, 8);
    EXPECT_EQ(score()->m_gold, 25);
}

TEST_F(ScoreManagerTest, LevelStartCreatesAbsentGoldAsZeroAndSavesIt) {
    ASSERT_FALSE(store.HasKey(SaveKeys::kGold));
    playLevel(1);
    EXPECT_EQ(score()->m_gold, 0);
    EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), std::optional<std::string>("0"));
    EXPECT_EQ(label("goldUI")->text, "0");
}

TEST_F(ScoreManagerTest, GameStartRedrawsWithTheGoldHeldBeforeItReloads) {
    playLevel(2);
    score()->m_gold = 7;
    // Three values could be confused here, so held and stored gold differ: the label is drawn from
    // the held 7 first, and only then does the field become 50.
    store.SetInt(SaveKeys::kGold, 50);
    score()->GameStartScoreM();
    EXPECT_EQ(label("goldUI")->text, "7");
    EXPECT_EQ(score()->m_gold, 50);
}

TEST_F(ScoreManagerTest, UpdateScoreRecordsTheLevelAndReloadsGoldStoredElsewhere) {
    playLevel(9);
    store.SetInt(SaveKeys::kGold, 140); // a rewarded video paid during the level
    score()->UpdateScore();
    EXPECT_EQ(score()->m_gold, 140);
    EXPECT_EQ(score()->fase, 9);
    EXPECT_EQ(store.GetInt(SaveKeys::kLastLevel), 9);
    EXPECT_TRUE(game()->jogoComecou); // counters above zero: nothing decided
}

TEST_F(ScoreManagerTest, EachWonLevelOpensTheNextOneUnderItsKey) {
    boot();
    for (int level : {1, 3, 10, 13, 14}) {
        load(level);
        score()->m_zombiesLeft = 0;
        score()->UpdateScore();
        const std::string key = "Level" + std::to_string(level + 1);
        EXPECT_EQ(store.PeekSaved(key), std::optional<std::string>("1")) << key;
        EXPECT_EQ(store.PeekSaved("estavaJogando"), std::optional<std::string>(std::to_string(level)));
        // Leaves the level before the next one loads, so each win starts from a fresh load with
        // its own counters.
        load(19);
    }
    // A win writes the key of level + 1, so winning level 1 creates Level2 and nothing creates
    // Level1.
    EXPECT_FALSE(store.HasKey("Level1"));
}

TEST_F(ScoreManagerTest, NegativeCountersShowWithAMinusSignAndAreWrittenBackAsZeroOnDecision) {
    playLevel(2);
    ScoreManager& s = *score();
    s.m_humanLeft = 2;
    s.EliminaHuman(3); // a van lost with two humans left
    frames(1);
    EXPECT_EQ(label("humanLeftUI")->text, "-1");
    s.m_zombiesLeft = -4;
    frames(1);
    EXPECT_EQ(label("zombieLeftUI")->text, "-4");
    // The decision replaces -1 and -4 with zero in the fields; the labels follow on the next
    // frame.
    s.UpdateScore();
    EXPECT_EQ(s.m_humanLeft, 0);
    EXPECT_EQ(s.m_zombiesLeft, 0);
    frames(1);
    EXPECT_EQ(label("humanLeftUI")->text, "0");
    EXPECT_EQ(label("zombieLeftUI")->text, "0");
}

TEST(ScoreManagerBareTest, WorksWithoutStoreRouterOrGameState) {
    Engine engine;
    auto& s = engine.CreateObject("Score").AddComponent<ScoreManager>();
    s.m_gold = 5;
    s.ColetaGold(3);
    // With no store to reload from, the held gold stays at 5 + 3 = 8 instead of dropping to zero.
    s.GameStartScoreM();
    s.m_zombiesLeft = 0;
    s.m_humanLeft = 0;
    s.UpdateScore();
    engine.Tick(kFrame);
    EXPECT_EQ(s.m_gold, 8);
    EXPECT_EQ(s.m_zombiesLeft, 0);
}

} // namespace
} // namespace zt::flowtest
