#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/input/GamepadMapping.h"

namespace zt {
namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST(GamepadMappingTest, TheLookStickHasARoundDeadZoneAndASquaredCurveThatKeepsItsDirection) {
    using G = GamepadMapping;
    struct Case {
        Vec2 stick;
        float expectedLength;
    };
    const float halfway = 0.5f * (1.0f - G::kDeadZone) + G::kDeadZone; // half way past the dead zone
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f},
        {{0.1f, 0.1f}, 0.0f},                  // 0.141: a worn stick at rest
        {{G::kDeadZone, 0.0f}, 0.0f},          // on the edge
        {{halfway, 0.0f}, 0.25f},              // half the travel, a quarter of the rate
        {{0.0f, -halfway}, 0.25f},
        {{1.0f, 0.0f}, 1.0f},
        {{1.0f, 1.0f}, 1.0f},                  // a square gate's corner is no faster
    };
    for (const Case& c : cases) {
        const Vec2 out = G::look(c.stick);
        EXPECT_NEAR(length(out), c.expectedLength, 1e-4f) << c.stick.x << "," << c.stick.y;
        if (c.expectedLength > 0.0f) {
            EXPECT_NEAR(out.x * c.stick.y - out.y * c.stick.x, 0.0f, 1e-5f) << "same direction";
            EXPECT_GT(out.x * c.stick.x + out.y * c.stick.y, 0.0f);
        }
    }
    // The curve gives fine aim near the centre: just past the dead zone barely moves.
    EXPECT_LT(length(G::look({G::kDeadZone + 0.05f, 0.0f})), 0.01f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(G::look({nan, 0.5f}), Vec2(0.0f));
}

TEST(GamepadMappingTest, RawAxesAndTurningPerFrame) {
    using G = GamepadMapping;
    EXPECT_FLOAT_EQ(G::axis(32767), 1.0f);
    EXPECT_FLOAT_EQ(G::axis(-32768), -1.0f);
    EXPECT_FLOAT_EQ(G::axis(0), 0.0f);
    const Vec2 full = G::turnDegrees({1.0f, 0.0f}, 0.5f);
    EXPECT_NEAR(full.x, G::kYawDegreesPerSecond * 0.5f, 1e-3f);
    EXPECT_NEAR(G::turnDegrees({0.0f, 1.0f}, 1.0f).y, G::kPitchDegreesPerSecond, 1e-3f) << "stick down looks down";
    EXPECT_EQ(G::turnDegrees({1.0f, 0.0f}, -1.0f), Vec2(0.0f));
    EXPECT_EQ(G::turnDegrees({1.0f, 0.0f}, std::numeric_limits<float>::infinity()), Vec2(0.0f));
}

TEST(GamepadMappingTest, TriggersPullAndLetGoAtDifferentPoints) {
    using G = GamepadMapping;
    // A trigger eased in, held near the pull point, then let out.
    struct Step {
        float value;
        bool pulled;
    };
    const Step steps[] = {{0.2f, false}, {0.5f, false}, {0.6f, true}, {0.5f, true}, {0.4f, true}, {0.3f, false}, {0.5f, false}};
    bool pulled = false;
    for (const Step& s : steps) {
        pulled = G::triggerPulled(s.value, pulled);
        EXPECT_EQ(pulled, s.pulled) << s.value;
    }
    EXPECT_FALSE(G::triggerPulled(std::numeric_limits<float>::quiet_NaN(), true));
}

} // namespace
} // namespace zt
