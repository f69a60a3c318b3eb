#include "client/web/RefreshPacing.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace zt {
namespace {

// A run of gaps after a second of steady 60 Hz frames; the late cost of each.
std::vector<double> after60Hz(const std::vector<double>& gaps) {
    RefreshPacing pacing;
    for (int i = 0; i < RefreshPacing::kWindow; ++i) EXPECT_EQ(pacing.add(1000.0 / 60.0), 0.0) << "settling";
    std::vector<double> out;
    for (double g : gaps) out.push_back(pacing.add(g));
    return out;
}

TEST(RefreshPacingTest, FramesThatMissARefreshCostTheirGap) {
    struct Case {
        const char* what;
        std::vector<double> gaps, late;
    };
    const Case cases[] = {
        {"on time at 60 Hz", {16.7, 16.6, 16.8}, {0, 0, 0}},
        {"a jittery refresh is on time", {12.0, 21.0, 24.9}, {0, 0, 0}},
        {"a skipped refresh at 60 Hz", {33.3, 16.7}, {33.3, 0}},
        {"60 frames a second on a 120 Hz display are on time", {8.3, 16.7, 16.7}, {0, 0, 0}},
        {"two skipped refreshes at 120 Hz", {25.1}, {25.1}},
        {"a long stall is the automatic scale's to leave out", {400.0}, {400.0}},
        {"gaps that are no time are not late", {-5.0, NAN, INFINITY}, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(after60Hz(c.gaps), c.late) << c.what;
}

TEST(RefreshPacingTest, ACoarseClockTellsNothingForAWindowOfFrames) {
    // A clock rounded to 100 ms reads most gaps as nothing, then one long one.
    std::vector<double> rounded;
    for (int i = 0; i < 3 * RefreshPacing::kWindow; ++i) rounded.push_back(i % 6 == 5 ? 100.0 : 0.0);
    for (double late : after60Hz(rounded)) EXPECT_EQ(late, 0.0);

    // Once the clock has read real gaps for a window, late frames count again.
    std::vector<double> gaps = {0.0};
    for (int i = 0; i < RefreshPacing::kWindow; ++i) gaps.push_back(16.7);
    gaps.push_back(33.4);
    const std::vector<double> late = after60Hz(gaps);
    EXPECT_EQ(late[RefreshPacing::kWindow - 1], 0.0);
    EXPECT_EQ(late.back(), 33.4);
    std::vector<double> early = {0.0, 40.0, 40.0};
    EXPECT_EQ(after60Hz(early), (std::vector<double>{0, 0, 0})) << "right after a gap of nothing";
}

} // namespace
} // namespace zt
