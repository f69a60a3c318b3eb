/*
 * Checks how local placement turns into world placement and back through a parent chain, and that
 * degenerate input leaves finite values behind. Each test builds its objects with make() in a
 * fresh engine, writes local values or calls the moving and turning methods, then reads the world
 * side back. Placements are compared through near() and sameRotation(), which allow for float
 * rounding; exact equality is kept for pointers, paths and a rotation that must not change. In the
 * convention used here a yaw of +90 degrees takes +z to world +x and +x to world -z.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace zt::coretest {
namespace {

constexpr float kEps = 1e-4f;

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected) {
    // A NaN in either vector makes this comparison false, so it is reported as a failure.
    if (glm::length(actual - expected) < kEps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult sameRotation(const Quat& actual, const Quat& expected) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. For unit
    // quaternions it is the cosine of half the angle between them, so this allows about 0.16
    // degrees.
    if (std::abs(glm::dot(actual, expected)) > 1.0f - 1e-6f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ";
}

class TransformTest : public ::testing::Test {
protected:
    Transform& make(const char* name, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent ? &parent->gameObject() : nullptr).transform();
    }
    Engine engine;
};

TEST_F(TransformTest, WorldPlacementComposesThroughTheParentChain) {
    Transform& street = make("Street");
    street.localPosition = {10.0f, 0.0f, 0.0f};
    street.localRotation = eulerDegrees({0.0f, 90.0f, 0.0f}); // +z now points along world +x
    Transform& van = make("Van", &street);
    van.localPosition = {0.0f, 0.0f, 5.0f};
    van.localRotation = eulerDegrees({0.0f, 90.0f, 0.0f});
    van.localScale = Vec3{2.0f};
    Transform& wheel = make("Wheel", &van);
    wheel.localPosition = {1.0f, 0.0f, 0.0f};

    // The street's yaw turns the van's local (0, 0, 5) into (5, 0, 0), which is added to the
    // street's 10.
    EXPECT_TRUE(near(van.position(), {15.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(sameRotation(van.rotation(), eulerDegrees({0.0f, 180.0f, 0.0f})));
    EXPECT_TRUE(near(van.forward(), {0.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(near(wheel.position(), {13.0f, 0.0f, 0.0f})) << "own +x of a van facing -z is world -x, scaled by 2";
    EXPECT_TRUE(near(wheel.lossyScale(), Vec3{2.0f}));
    // The way back undoes all three parts: 13 - 15 = -2, turned back by 180 degrees to 2, divided
    // by the scale of 2 gives 1.
    EXPECT_TRUE(near(van.InverseTransformPoint(wheel.position()), wheel.localPosition));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentLandsThere) {
    Transform& parent = make("Parent");
    parent.localPosition = {0.0f, 3.0f, 0.0f};
    parent.localRotation = eulerDegrees({0.0f, -90.0f, 0.0f});
    parent.localScale = Vec3{0.5f};
    Transform& child = make("Child", &parent);
    const Quat aim = eulerDegrees({20.0f, 45.0f, 0.0f});
    // The local position behind this is (-4, -4, -8): subtracting the parent's position gives (4,
    // -2, -2), undoing its yaw (-2, -2, -4), and dividing by 0.5 the result.
    child.setPositionAndRotation({4.0f, 1.0f, -2.0f}, aim);
    EXPECT_TRUE(near(child.position(), {4.0f, 1.0f, -2.0f}));
    EXPECT_TRUE(sameRotation(child.rotation(), aim));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementWhenAsked) {
    Transform& a = make("A");
    a.localPosition = {5.0f, 0.0f, 0.0f};
    a.localRotation = eulerDegrees({0.0f, 90.0f, 0.0f});
    Transform& b = make("B");
    b.localPosition = {1.0f, 2.0f, 3.0f};
    // Staying in place means new local values: b's local position becomes (-3, 2, -4) and its
    // local rotation cancels a's yaw.
    b.SetParent(&a);
    EXPECT_TRUE(near(b.position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(sameRotation(b.rotation(), identityRotation()));

    Transform& c = make("C");
    c.localPosition = {0.0f, 0.0f, 1.0f};
    // With false the local values stay and the object moves in the world: (0, 0, 1) under a lands
    // at x = 5 + 1.
    c.SetParent(&a, false);
    EXPECT_TRUE(near(c.position(), {6.0f, 0.0f, 0.0f}));

    a.SetParent(&b); // would make a cycle: refused
    // b already hangs under a, and the refusal must leave that link intact.
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(a.Find("B"), &b);
}

TEST_F(TransformTest, TranslateAndRotateWorkInOwnAxes) {
    Transform& t = make("Camera");
    t.localRotation = eulerDegrees({0.0f, 90.0f, 0.0f});
    t.Translate({0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(near(t.position(), {2.0f, 0.0f, 0.0f})) << "forward of a camera turned right is world +x";
    t.TranslateWorld({0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(near(t.position(), {2.0f, 0.0f, 2.0f}));

    t.Rotate({-90.0f, 0.0f, 0.0f}); // pitch up about its own right axis (world -z now)
    EXPECT_TRUE(near(t.forward(), kUp));
    // The axis is read in the object's own frame, where forward is now world up. Taken as world +z
    // it would tip forward away from kUp.
    t.RotateAround(kForward, 90.0f); // roll about its own forward
    EXPECT_TRUE(near(t.forward(), kUp));
    EXPECT_TRUE(near(t.right(), {-1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(glm::length(t.localRotation.get()), 1.0f, 1e-6f);
}

TEST_F(TransformTest, TranslateUnderARotatedParentUsesTheWorldAxesOfTheObject) {
    Transform& parent = make("Parent");
    parent.localRotation = eulerDegrees({0.0f, 180.0f, 0.0f});
    Transform& child = make("Child", &parent);
    // The step follows the child's world orientation, so it goes to world -z, and the parent's
    // half turn makes that local +z again.
    child.Translate({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(near(child.position(), {0.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(near(child.localPosition, {0.0f, 0.0f, 1.0f}));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithWorldUp) {
    Transform& zombie = make("Zombie");
    zombie.localPosition = {1.0f, 0.0f, 1.0f};
    zombie.LookAt({4.0f, 0.0f, 5.0f});
    EXPECT_TRUE(near(zombie.forward(), glm::normalize(Vec3{3.0f, 0.0f, 4.0f})));
    EXPECT_TRUE(near(zombie.up(), kUp));

    zombie.SetLookDirection({0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(near(zombie.forward(), {0.0f, 0.0f, -1.0f}));
}

// A zombie standing on its target, or a direction that came out of bad data: no turn, no NaN.
TEST_F(TransformTest, LookingAlongNoDirectionKeepsTheRotation) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Transform& t = make("Zombie");
    t.localPosition = {2.0f, 0.0f, 2.0f};
    const Quat before = eulerDegrees({0.0f, 33.0f, 0.0f});
    t.localRotation = before;

    t.LookAt(t.position());
    t.LookAt(t.position() + Vec3{1e-8f, 0.0f, 0.0f});
    t.SetLookDirection(Vec3{0.0f});
    t.SetLookDirection(Vec3{kNaN, 0.0f, 1.0f});
    t.LookAt(Vec3{kNaN});
    // Compared exactly, not with sameRotation(): a rejected direction must not alter the rotation
    // even by rounding.
    EXPECT_EQ(t.localRotation, before);

    // Here the direction is parallel to world up, so their cross product is zero and gives no
    // right axis to build a rotation from.
    t.LookAt({2.0f, 10.0f, 2.0f}); // straight up: still a rotation, and a finite one
    EXPECT_TRUE(isFinite(t.rotation()));
    EXPECT_TRUE(near(t.forward(), kUp));
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoisonTheChild) {
    Transform& parent = make("Parent");
    parent.localScale = Vec3{0.0f};
    Transform& child = make("Child", &parent);
    child.setPosition({1.0f, 2.0f, 3.0f});
    // Going from world to local divides by the parent's scale, here zero. The test asks for finite
    // values, not for (1, 2, 3), which no local position under this parent can reach.
    EXPECT_TRUE(isFinite(child.localPosition));
    EXPECT_TRUE(isFinite(child.position()));
}

TEST_F(TransformTest, FindWalksChildNamesAndPaths) {
    Transform& root = make("Canvas");
    Transform& panel = make("PausePanel", &root);
    Transform& button = make("Resume", &panel);
    EXPECT_EQ(root.Find("PausePanel"), &panel);
    EXPECT_EQ(root.Find("PausePanel/Resume"), &button);
    EXPECT_EQ(root.Find("Resume"), nullptr) << "direct children only, unless given a path";
    EXPECT_EQ(root.Find("PausePanel/Nope"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_TRUE(button.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(button));
    EXPECT_EQ(button.gameObject().path(), "Canvas/PausePanel/Resume");
}

} // namespace
} // namespace zt::coretest
