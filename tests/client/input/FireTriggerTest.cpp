#include <gtest/gtest.h>

#include "client/input/FireTrigger.h"

namespace zt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Presses made over `seconds` of 60 Hz frames.
int run(FireTrigger& t, float seconds, const FireTrigger::Weapon& w) {
    int presses = 0;
    for (float s = 0.0f; s < seconds - 1e-4f; s += kFrame) presses += t.update(kFrame, w);
    return presses;
}

TEST(FireTriggerTest, HeldFiresAtOnceThenAtTheWeaponsPace) {
    struct Case {
        const char* tag;
        float seconds;
        int presses; // the first at once, then one per pace
    };
    const Case cases[] = {
        {"Pistol", 1.0f, 4},           // 0, 0.28, 0.56, 0.84
        {"AK-47", 0.5f, 5},            // every 0.12
        {"L96_Sniper_Rifle", 2.0f, 2}, // 0, 1.4
        {"SomethingElse", 1.0f, 1},    // no row, no pace: the first press only
    };
    for (const Case& c : cases) {
        FireTrigger t;
        t.hold(FireTrigger::Mouse);
        EXPECT_EQ(run(t, c.seconds, {c.tag, false}), c.presses) << c.tag;
        t.release(FireTrigger::Mouse);
        EXPECT_EQ(run(t, 1.0f, {c.tag, false}), 0) << c.tag;
    }
}

TEST(FireTriggerTest, AQuickTapFiresOnceAndAnotherDeviceKeepsItHeld) {
    FireTrigger t;
    t.hold(FireTrigger::Touch);
    t.release(FireTrigger::Touch); // down and up between two frames
    EXPECT_EQ(t.update(kFrame, {"Pistol", false}), 1);
    EXPECT_EQ(run(t, 1.0f, {"Pistol", false}), 0);

    t.hold(FireTrigger::Key);
    t.hold(FireTrigger::Gamepad);
    EXPECT_EQ(t.update(kFrame, {"Pistol", false}), 1) << "one hold, one first press";
    t.release(FireTrigger::Key);
    EXPECT_TRUE(t.held());
    EXPECT_TRUE(t.heldBy(FireTrigger::Gamepad));
    EXPECT_GT(run(t, 1.0f, {"Pistol", false}), 0);
}

TEST(FireTriggerTest, AHeldTriggerWaitsOutAReloadAndFiresTheMomentItEnds) {
    FireTrigger t;
    t.hold(FireTrigger::Mouse);
    EXPECT_EQ(t.update(kFrame, {"Pistol", false}), 1);
    EXPECT_EQ(run(t, 2.0f, {"Pistol", true}), 0) << "no press stacks another reload";
    EXPECT_EQ(t.update(kFrame, {"Pistol", false}), 1) << "the magazine is full again";
    // Outside a level there is nothing to fire.
    EXPECT_EQ(run(t, 1.0f, {"", false}), 0);
}

TEST(FireTriggerTest, ALongFrameFiresOnceNotABurst) {
    FireTrigger t;
    t.hold(FireTrigger::Mouse);
    EXPECT_EQ(t.update(kFrame, {"AK-47", false}), 1);
    EXPECT_EQ(t.update(2.0f, {"AK-47", false}), 1);
    EXPECT_EQ(t.update(kFrame, {"AK-47", false}), 0);
}

} // namespace
} // namespace zt
