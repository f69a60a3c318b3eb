/*
 * Checks the figures kept for one level: the start takes the time and the gold, kills are counted
 * while the level runs, and the decision fixes the results until the next start. Time and gold
 * earned are differences between start and decision, held within range at the edges. The tally
 * needs no engine, so the tests pass in clock times and gold directly.
 */
#include <limits>

#include <gtest/gtest.h>

#include "flow/LevelTally.h"

namespace zt {
namespace {

TEST(LevelTallyTest, CountsFromTheStartAndStandsFromTheFirstDecision) {
    LevelTally t;
    t.countKill(true); // before any start: dropped by the start
    t.start(100.0, 40);
    t.countKill(false);
    t.countKill(true);
    t.countKill(true);
    EXPECT_FALSE(t.decided);
    // 184.75 - 100.0 gives 84.75 s, whose fraction wholeSeconds() drops, and 55 - 40 gives 15
    // gold. The level is not lost, so the 3 humans left count as saved.
    t.decide(184.75, 55, 3, false);
    EXPECT_TRUE(t.decided);
    EXPECT_EQ(t.kills, 3);
    EXPECT_EQ(t.headShots, 2);
    EXPECT_EQ(t.humansSaved, 3);
    EXPECT_EQ(t.goldEarned, 15);
    EXPECT_DOUBLE_EQ(t.seconds, 84.75);
    EXPECT_EQ(t.wholeSeconds(), 84);
    // What comes after the decision (a zombie shot during the end's wait, a second
    // decision of the same update) changes nothing.
    t.countKill(true);
    // If this decision counted, it would give 90 s, 30 gold and nobody saved.
    t.decide(190.0, 70, 0, true);
    EXPECT_EQ(t.kills, 3);
    EXPECT_EQ(t.humansSaved, 3);
    EXPECT_EQ(t.goldEarned, 15);
    // The next level starts afresh.
    t.start(300.0, 55);
    EXPECT_FALSE(t.decided);
    EXPECT_EQ(t.kills, 0);
    EXPECT_EQ(t.headShots, 0);
}

TEST(LevelTallyTest, TheDecisionsFiguresAtTheirEdges) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        double startedAt, decidedAt;
        std::int32_t goldAtStart, gold, humansLeft;
        bool lost;
        std::int32_t humansSaved, goldEarned, wholeSeconds;
    };
    // kMax - kMin is 4294967295, more than int32 holds, so the gold earned stops at kMax. Time
    // stops at 0 from below (10 - 50 is -40), but gold may be negative: 40 - 100 is -60.
    const Case cases[] = {
        {"lost: nobody saved", 0.0, 12.9, 10, 11, 2, true, 0, 1, 12},
        {"won with the counter below 0 (a van)", 0.0, 1.0, 0, 11, -2, false, 0, 11, 1},
        {"gold spent while it ran", 5.0, 5.5, 100, 40, 4, false, 4, -60, 0},
        {"gold beyond int32", 0.0, 1.0, kMin, kMax, 1, false, 1, kMax, 1},
        {"a clock that went back", 50.0, 10.0, 0, 0, 1, false, 1, 0, 0},
        {"a very long level", 0.0, 1e12, 0, 0, 1, false, 1, 0, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelTally t;
        t.start(c.startedAt, c.goldAtStart);
        t.decide(c.decidedAt, c.gold, c.humansLeft, c.lost);
        EXPECT_EQ(t.humansSaved, c.humansSaved);
        EXPECT_EQ(t.goldEarned, c.goldEarned);
        EXPECT_EQ(t.wholeSeconds(), c.wholeSeconds);
    }
}

} // namespace
} // namespace zt
