/*
 * Checks the random generator's raw output, its seeding and its ranges. Integer ranges exclude
 * their maximum, float ranges may return either limit and accept them in reverse order. Seeds are
 * fixed, so a failing draw comes back on every run.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/Random.h"
#include "platform/core/Engine.h"

namespace zt::apptest {
namespace {

// The first outputs of the PCG reference generator seeded with 42 on stream 54: the
// same numbers on every platform and compiler.
TEST(RandomGenerator, MatchesThePcg32ReferenceOutput) {
    Random r(42u, 54u);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected)
        EXPECT_EQ(r.NextUInt(), e);
}

TEST(RandomGenerator, TheSameSeedGivesTheSameDraws) {
    Random a(1234), b(1234), c(1235);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 200; ++i) {
        da.push_back(a.Range(0, 1000));
        db.push_back(b.Range(0, 1000));
        dc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);

    // Seeding again restarts the sequence: after 200 draws the next one equals the first.
    a.Seed(1234);
    EXPECT_EQ(a.Range(0, 1000), da[0]);
}

struct IntRange {
    int min;
    int max;
};

TEST(RandomRange, IntDrawsStayInTheHalfOpenRange) {
    // Several widths do not fit in an int: INT_MIN to INT_MAX spans 2^32 - 1 values and -1 to
    // INT_MAX spans 2^31. Computing them as a signed difference would overflow.
    const IntRange ranges[] = {
        {0, 1},        {0, 3},       {-5, 5},     {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX},
        {-1, INT_MAX}, {INT_MIN, 0}, {0, 1 << 30}};
    Random r(7);
    for (const IntRange& range : ranges) {
        SCOPED_TRACE(::testing::Message() << range.min << " .. " << range.max);
        for (int i = 0; i < 20000; ++i) {
            const int v = r.Range(range.min, range.max);
            ASSERT_GE(v, range.min);
            ASSERT_LT(v, range.max);
        }
    }
}

TEST(RandomRange, SmallRangesReachEveryValue) {
    Random r(99);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(r.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    // The full range reaches both halves and both ends' neighbourhoods.
    bool low = false, high = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        // Each check accepts about a quarter of the range, v below -2^30 or above 2^30 - 1, so
        // 1000 draws have ample chance to hit both.
        low = low || v < INT_MIN / 2;
        high = high || v > INT_MAX / 2;
    }
    EXPECT_TRUE(low && high);
}

TEST(RandomRange, AnEmptyRangeGivesItsMinimum) {
    Random r(3);
    // A maximum at or below the minimum leaves nothing to draw; reversed limits are not swapped as
    // they are for floats.
    const IntRange empty[] = {{5, 5}, {5, 4}, {INT_MAX, INT_MIN}, {0, INT_MIN}, {INT_MIN, INT_MIN}};
    for (const IntRange& range : empty)
        EXPECT_EQ(r.Range(range.min, range.max), range.min);

    Engine bare; // no generator
    EXPECT_EQ(Random::Range(bare, 4, 9), 4);
}

TEST(RandomRange, FloatDrawsStayWithinTheLimits) {
    const float big = std::numeric_limits<float>::max();
    // The width of -big to big overflows a float to infinity, yet draws from it must be finite.
    const struct {
        float min;
        float max;
    } ranges[] = {{0, 1}, {-3.5f, 2}, {10, -10}, {-big, big}, {1, 1}, {0, 1e-30f}};
    Random r(11);
    for (const auto& range : ranges) {
        SCOPED_TRACE(::testing::Message() << range.min << " .. " << range.max);
        const float lo = std::min(range.min, range.max);
        const float hi = std::max(range.min, range.max);
        for (int i = 0; i < 20000; ++i) {
            const float v = r.Range(range.min, range.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An unusable maximum falls back to the minimum; a NaN minimum cannot be returned, so the
    // result is 0.
    EXPECT_EQ(r.Range(2.0f, nan), 2.0f);
    EXPECT_EQ(r.Range(nan, 2.0f), 0.0f);
    EXPECT_EQ(r.Range(1.0f, std::numeric_limits<float>::infinity()), 1.0f);
}

} // namespace
} // namespace zt::apptest
