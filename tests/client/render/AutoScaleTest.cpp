#include "client/render/AutoScale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zt {
namespace {

// Feeds windows of frames all taking `ms` and returns the scale after each window.
std::vector<float> run(AutoScale& a, const std::vector<double>& windowMs) {
    std::vector<float> out;
    for (double ms : windowMs) {
        for (int i = 0; i < AutoScale::kWindow; ++i) a.add(ms);
        out.push_back(std::round(a.scale() * 100.0f) / 100.0f);
    }
    return out;
}

TEST(AutoScaleTest, FrameTimesInScaleOut) {
    struct Case {
        const char* what;
        float ceiling;
        std::vector<double> windows; // each window's frames, ms
        std::vector<float> scales;   // the scale after each window
    };
    const Case cases[] = {
        {"in budget: stays at the ceiling", 1.0f, {12, 14, 15}, {1.0f, 1.0f, 1.0f}},
        // 0.8 of the budget over 25 ms: sqrt(13.33 / 25) = 0.73, cut to a step.
        {"one slow window goes most of the way at once", 1.0f, {25}, {0.7f}},
        {"a little late: down by the square root, aiming inside the budget", 1.0f, {15.6, 12}, {0.9f, 0.9f}},
        {"never below half, however slow", 1.0f, {80, 50, 40}, {0.5f, 0.5f, 0.5f}},
        {"a drop that buys nothing is undone and not tried again", 1.0f, {25, 25, 25, 30}, {0.7f, 1.0f, 1.0f, 1.0f}},
        {"room again: back up a step a window, to the ceiling", 1.0f, {25, 8, 8, 8, 8, 8, 8, 8}, {0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f, 1.0f}},
        {"between late and roomy: held", 1.0f, {25, 13, 13}, {0.7f, 0.7f, 0.7f}},
        {"the player's own scale is the ceiling", 0.8f, {5, 5}, {0.8f, 0.8f}},
        {"stalls (loads, screenshots) are left out", 1.0f, {300, 1e9, -1, NAN}, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        AutoScale a(c.ceiling);
        EXPECT_EQ(run(a, c.windows), c.scales) << c.what;
    }
}

TEST(AutoScaleTest, OneHiccupInAWindowMovesNothingAndCeilingsAreHeldInRange) {
    AutoScale a;
    for (int i = 0; i < AutoScale::kWindow; ++i) a.add(i == 7 ? 40.0 : 10.0);
    EXPECT_EQ(a.scale(), 1.0f);
    for (int i = 0; i < AutoScale::kWindow; ++i) a.add(i % 10 == 3 ? 40.0 : 10.0);
    EXPECT_LT(a.scale(), 1.0f) << "two in a window are the slow end";

    // After a drop that bought nothing, the scale is tried lower again once the hold is over;
    // when that buys nothing either, the next hold is twice as long.
    constexpr int kHold = AutoScale::kHoldWindows;
    a.setCeiling(1.0f);
    const std::vector<float> scales = run(a, std::vector<double>(3 * kHold + 3, 25.0));
    EXPECT_EQ(scales[0], 0.7f);
    EXPECT_EQ(scales[1], 1.0f) << "undone";
    EXPECT_EQ(scales[kHold], 1.0f) << "still held";
    EXPECT_EQ(scales[kHold + 1], 0.7f) << "tried again";
    EXPECT_EQ(scales[kHold + 2], 1.0f) << "undone again";
    EXPECT_EQ(scales[3 * kHold + 1], 1.0f) << "held twice as long";
    EXPECT_EQ(scales[3 * kHold + 2], 0.7f) << "tried a third time";

    // Holds grow to the longest and no further; a new ceiling starts them afresh.
    a.setCeiling(1.0f);
    int tries = 0, lastTry = 0, longestGap = 0;
    for (int window = 0; window < 2 * AutoScale::kLongestHoldWindows + 64 * kHold; ++window) {
        for (int i = 0; i < AutoScale::kWindow; ++i) a.add(25.0);
        if (a.scale() < 1.0f) {
            if (tries++ > 0) longestGap = std::max(longestGap, window - lastTry);
            lastTry = window;
        }
    }
    EXPECT_EQ(longestGap, AutoScale::kLongestHoldWindows + 1) << tries << " tries";
    a.setCeiling(1.0f);
    const std::vector<float> afresh = run(a, std::vector<double>(kHold + 2, 25.0));
    EXPECT_EQ(afresh[kHold + 1], 0.7f) << "the first hold again";

    // A drop that helps starts the holds' count again.
    a.setCeiling(1.0f);
    run(a, {25, 25});                                          // tried, undone: held kHold
    run(a, std::vector<double>(kHold - 1, 25.0));              // held
    const std::vector<float> helped = run(a, {25, 12});        // tried, and it helped
    EXPECT_EQ(helped, (std::vector<float>{0.7f, 0.7f}));
    const std::vector<float> after = run(a, std::vector<double>(kHold + 2, 25.0)); // slow again
    EXPECT_EQ(after[0], 0.5f);
    EXPECT_EQ(after[1], 0.7f) << "the drop from 0.7 bought nothing: undone";
    EXPECT_EQ(after[kHold], 0.7f) << "held";
    EXPECT_EQ(after[kHold + 1], 0.5f) << "tried again after the first hold, not a doubled one";

    const struct {
        float ceiling, scale;
    } ceilings[] = {{0.2f, 0.5f}, {0.74f, 0.75f}, {3.0f, 1.0f}, {NAN, 1.0f}, {-INFINITY, 1.0f}};
    for (const auto& c : ceilings) {
        a.setCeiling(c.ceiling);
        EXPECT_FLOAT_EQ(a.scale(), c.scale) << c.ceiling;
    }
}

} // namespace
} // namespace zt
