#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/FrameClock.h"

namespace zt {
namespace {

// A clock of milliseconds, as a browser's performance.now() is read.
constexpr std::uint64_t kMs = 1000;

TEST(FrameClockTest, EachFrameHandsOnItsTime) {
    struct Case {
        const char* what;
        std::uint64_t start;
        std::vector<std::uint64_t> readings;
        std::vector<float> game; // what each frame hands the game
    };
    const Case cases[] = {
        {"a steady clock", 0, {16, 33, 50}, {0.016f, 0.017f, 0.017f}},
        {"a clock that did not move", 100, {100, 100, 200}, {0.0f, 0.0f, 0.1f}},
        {"a clock that went back counts on from its new reading", 500, {400, 450, 500}, {0.0f, 0.05f, 0.05f}},
        {"a stall runs as the longest frame", 0, {5000, 5016}, {FrameClock::kMaxGameSeconds, 0.016f}},
    };
    for (const Case& c : cases) {
        FrameClock clock(kMs, c.start);
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const FrameTimes t = clock.next(c.readings[i]);
            EXPECT_NEAR(t.game, c.game[i], 1e-6f) << c.what << ", frame " << i;
            // The UI always moves on: ImGui stops the game on a frame of no time.
            EXPECT_GT(t.ui, 0.0f) << c.what << ", frame " << i;
            EXPECT_EQ(t.ui, t.game > 0.0f ? t.game : FrameClock::kStillUiSeconds) << c.what << ", frame " << i;
        }
    }
}

TEST(FrameClockTest, ARoundedClockLosesNoTime) {
    // 60 frames a second for ten seconds, read through a clock rounded down to 100 ms, as
    // a browser in a privacy mode gives it: five frames in six see no time pass.
    FrameClock clock(kMs, 0);
    double played = 0.0;
    int still = 0;
    std::uint64_t reading = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        const std::uint64_t realMs = static_cast<std::uint64_t>(frame) * 1000 / 60;
        reading = realMs / 100 * 100;
        const FrameTimes t = clock.next(reading);
        EXPECT_GE(t.game, 0.0f);
        EXPECT_GT(t.ui, 0.0f);
        played += t.game;
        still += t.game == 0.0f;
    }
    EXPECT_NEAR(played, static_cast<double>(reading) / 1000.0, 1e-4);
    EXPECT_NEAR(played, 10.0, 0.1);
    EXPECT_EQ(still, 500);
}

TEST(FrameClockTest, AClockWithoutARateIsReadAsOneTickASecond) {
    FrameClock clock(0, 0);
    EXPECT_EQ(clock.next(1).game, FrameClock::kMaxGameSeconds);
}

} // namespace
} // namespace zt
