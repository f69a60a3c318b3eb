/*
 * Checks the rotation and interpolation helpers mostly by what they do to vectors: a result is
 * applied to a known axis and the end point is compared within a small distance. Where two
 * rotations must match, angleBetween measures the angle left between them, since equal rotations
 * can differ in sign or in their Euler angles. Parameterised suites carry the ordinary and the
 * degenerate inputs, such as opposite vectors, pitch at 90 degrees, NaN and infinity. For
 * degenerate input the tests ask for a finite rotation, the exact identity or an empty optional,
 * depending on the helper.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"

namespace zt::coretest {
namespace {

// NaN compares false with everything, so a plain range check lets it through; the cases below feed
// it in to see that it is caught.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Degrees between two rotations (q and -q are the same rotation). Through atan2 rather
// than acos of the dot product, which cannot tell apart rotations closer than 0.06 deg.
float angleBetween(const Quat& a, const Quat& b) {
    // The rotation that leads from a to b. Both are normalised first, so a length slightly off 1
    // does not count as an angle.
    const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // For a unit quaternion v is the sine and w the cosine of half the angle. At 90 degrees both
    // are 0.7071, atan2 gives 45 and doubling gives 90. The abs folds q and -q together, so the
    // result lies in 0 to 180.
    return glm::degrees(2.0f * std::atan2(v, std::abs(d.w)));
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

TEST(MathUtil, EulerAxesFollowTheWorldConvention) {
    // y turns right from +z toward +x; positive x pitches the view down; z rolls.
    EXPECT_LT(distance(eulerDegrees({0.0f, 90.0f, 0.0f}) * kForward, kRight), 1e-6f);
    EXPECT_LT(distance(eulerDegrees({90.0f, 0.0f, 0.0f}) * kForward, -kUp), 1e-6f);
    EXPECT_LT(distance(eulerDegrees({0.0f, 0.0f, 90.0f}) * kRight, kUp), 1e-6f);
    // Applied z, then x, then y: pitch then yaw keeps the view's right axis level.
    const Quat q = eulerDegrees({30.0f, 60.0f, 0.0f});
    // The reverse order would fail here: yaw 60 turns the right axis to (0.5, 0, -0.866), and a
    // pitch of 30 after that would lift its y to 0.433.
    EXPECT_NEAR((q * kRight).y, 0.0f, 1e-6f);
}

class EulerRoundTrip : public ::testing::TestWithParam<Vec3> {};

// Compares rotations, not angles, because the angles may come back in another form: a roll of -90
// can only return as 270 within the range checked here.
TEST_P(EulerRoundTrip, GivesBackTheSameRotation) {
    const Quat q = eulerDegrees(GetParam());
    const Vec3 back = toEulerDegrees(q);
    EXPECT_TRUE(isFinite(back));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        // 360 itself is allowed: a tiny negative angle such as -1e-6 plus 360 rounds to exactly
        // 360 in a float.
        EXPECT_LE(back[i], 360.0f);
    }
    // Near straight up or down the pitch leaves roll and yaw hard to tell apart in floats.
    EXPECT_LT(angleBetween(eulerDegrees(back), q), 0.08f) << "back: " << back.x << ", " << back.y << ", " << back.z;
}

// At a pitch of exactly 90 or -90 yaw and roll turn about the same line, so many angle triples
// give one rotation. The last case is out of range on purpose: 720 is 0 and -400 is 320.
INSTANTIATE_TEST_SUITE_P(MathUtil, EulerRoundTrip,
                         ::testing::Values(Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 90.0f, 0.0f}, Vec3{0.0f, 180.0f, 0.0f},
                                           Vec3{0.0f, 270.0f, 0.0f}, Vec3{45.0f, 0.0f, 0.0f}, Vec3{-45.0f, 30.0f, 0.0f},
                                           Vec3{10.0f, 20.0f, 30.0f}, Vec3{80.0f, 300.0f, 170.0f},
                                           Vec3{0.0f, 0.0f, -90.0f}, Vec3{90.0f, 45.0f, 0.0f},
                                           Vec3{-90.0f, 10.0f, 0.0f}, Vec3{90.0f, 30.0f, 60.0f},
                                           Vec3{89.5f, 30.0f, 20.0f}, Vec3{89.2f, 296.0f, 180.0f},
                                           Vec3{-89.9f, 200.0f, 45.0f}, Vec3{89.99f, 70.0f, -125.0f},
                                           Vec3{359.0f, 720.0f, -400.0f}));

TEST(MathUtil, LookRotationPointsTheForwardAxisAndKeepsUpRight) {
    // Lengths other than 1 are deliberate. The last direction is almost straight down, so its
    // heading rests on a z of just 0.0001.
    const Vec3 dirs[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, {1.0f, 2.0f, 3.0f}, {0.0f, -1.0f, 0.0001f}};
    for (const Vec3& d : dirs) {
        auto q = lookRotation(d);
        ASSERT_TRUE(q.has_value());
        EXPECT_LT(distance(*q * kForward, glm::normalize(d)), 1e-5f);
        EXPECT_NEAR((*q * kRight).y, 0.0f, 1e-4f) << "no roll: the right axis stays level";
        // A level right axis also fits an upside-down view; this rules that one out.
        EXPECT_GE((*q * kUp).y, -1e-6f);
    }
}

TEST(MathUtil, LookRotationAlongUpStillGivesAFiniteRotation) {
    // Looking along up leaves the roll open, so the test asks for the direction and finite
    // numbers, not for a particular right axis.
    for (const Vec3& d : {kUp, -kUp}) {
        auto q = lookRotation(d * 5.0f);
        ASSERT_TRUE(q.has_value());
        EXPECT_TRUE(isFinite(*q));
        EXPECT_LT(distance(*q * kForward, d), 1e-5f);
    }
}

TEST(MathUtil, LookRotationOfNoDirectionIsEmpty) {
    // The second vector is not zero but too short to give a direction, so it counts as none.
    const Vec3 bad[] = {Vec3{0.0f}, Vec3{1e-7f, 0.0f, 0.0f}, Vec3{kNaN, 0.0f, 1.0f}, Vec3{0.0f, kInf, 0.0f}};
    for (const Vec3& d : bad) EXPECT_FALSE(lookRotation(d).has_value());
    // An unusable up vector is no failure, because the direction alone still fixes where to look.
    auto badUp = lookRotation(kForward, Vec3{kNaN});
    ASSERT_TRUE(badUp.has_value());
    EXPECT_TRUE(isFinite(*badUp));
}

struct LerpCase {
    float t;
    float expected; // fraction of the way actually taken
};

class Interpolation : public ::testing::TestWithParam<LerpCase> {};

TEST_P(Interpolation, ClampsToTheEnds) {
    const auto [t, expected] = GetParam();
    // With t = 0.25 this expects 2.5; with t = 3 the fraction is held at 1 and it expects 4.
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, t), 2.0f + 2.0f * expected);
    EXPECT_LT(distance(lerp(Vec3{0.0f}, Vec3{10.0f, 0.0f, -10.0f}, t), Vec3{10.0f, 0.0f, -10.0f} * expected), 1e-5f);
    const Quat a = identityRotation();
    const Quat b = eulerDegrees({0.0f, 90.0f, 0.0f});
    const Quat q = slerp(a, b, t);
    EXPECT_TRUE(isFinite(q));
    EXPECT_NEAR(angleBetween(a, q), 90.0f * expected, 0.01f);
}

// A NaN t stays at the start instead of spreading NaN into the result, and an infinite t goes to
// the end.
INSTANTIATE_TEST_SUITE_P(MathUtil, Interpolation,
                         ::testing::Values(LerpCase{-1.0f, 0.0f}, LerpCase{0.0f, 0.0f}, LerpCase{0.25f, 0.25f},
                                           LerpCase{1.0f, 1.0f}, LerpCase{3.0f, 1.0f}, LerpCase{kNaN, 0.0f},
                                           LerpCase{kInf, 1.0f}));

TEST(MathUtil, SlerpTakesTheShortWay) {
    const Quat a = eulerDegrees({0.0f, 10.0f, 0.0f});
    // Without a sign check slerp would take the 340 degree way round and be at yaw 200 halfway,
    // not 20.
    const Quat b = -eulerDegrees({0.0f, 30.0f, 0.0f}); // the same rotation with the opposite sign
    EXPECT_NEAR(angleBetween(slerp(a, b, 0.5f), eulerDegrees({0.0f, 20.0f, 0.0f})), 0.0f, 0.01f);
    // Equal ends have no angle between them, where the plain slerp formula would divide by sin 0.
    EXPECT_NEAR(angleBetween(slerp(a, a, 0.5f), a), 0.0f, 0.01f);
}

class FromTo : public ::testing::TestWithParam<Vec3> {};

// How a decal or a splash is laid on a hit surface: its up axis onto the surface normal.
TEST_P(FromTo, MapsUpOntoTheNormal) {
    const Vec3 normal = GetParam();
    const Quat q = fromToRotation(kUp, normal);
    EXPECT_TRUE(isFinite(q));
    EXPECT_LT(distance(q * kUp, glm::normalize(normal)), 2e-4f) << "almost straight down counts as straight down";
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

// Straight down is the hard case: the cross product with up is zero and names no axis, yet a half
// turn is still needed.
INSTANTIATE_TEST_SUITE_P(MathUtil, FromTo,
                         ::testing::Values(Vec3{0.0f, 1.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f},
                                           Vec3{0.0f, 0.0f, -2.0f}, Vec3{1.0f, 1.0f, 1.0f},
                                           Vec3{0.0001f, -1.0f, 0.0f}, Vec3{-0.3f, 0.2f, 5.0f}));

TEST(MathUtil, FromToWithoutADirectionIsIdentity) {
    const Vec3 bad[] = {Vec3{0.0f}, Vec3{kNaN, 1.0f, 0.0f}};
    for (const Vec3& v : bad) {
        // Compared exactly, so the fallback must be the identity itself and not something close to
        // it.
        EXPECT_EQ(fromToRotation(kUp, v), identityRotation());
        EXPECT_EQ(fromToRotation(v, kUp), identityRotation());
    }
}

TEST(MathUtil, AngleAxisWithoutAnAxisIsIdentity) {
    EXPECT_EQ(angleAxisDegrees(45.0f, Vec3{0.0f}), identityRotation());
    EXPECT_EQ(angleAxisDegrees(kNaN, kUp), identityRotation());
    // The axis has length 3, so the angle must not depend on how long the axis is.
    EXPECT_LT(distance(angleAxisDegrees(90.0f, kUp * 3.0f) * kForward, kRight), 1e-6f);
}

} // namespace
} // namespace zt::coretest
