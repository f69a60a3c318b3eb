/*
 * Pins down what PhysicsWorld's sphere query returns: active colliders the sphere touches,
 * triggers too, in creation order rather than by distance. No test steps the simulation, so
 * results reflect the transforms as they stand at the query.
 */
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace zt::physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OverlapSphere : public ::testing::Test {
protected:
    PhysicsScene s;
};

TEST_F(OverlapSphere, FindsEveryColliderItTouchesOnceEachInCreationOrderTriggersIncluded) {
    SphereCollider& ball = s.sphere(s.object("Ball", {0, 0, 4.4f}), 0.5f);      // surface 3.9 away
    BoxCollider& crate = s.box(s.object("Crate", {2, 0, 0}), {1, 1, 1});         // 1.5 away
    BoxCollider& waypoint = s.box(s.object("Waypoint", {0, 3, 0}), {1, 1, 1}, true);
    s.box(s.object("Far", {10, 0, 0}), {1, 1, 1});
    // Its box reaches to within 0.5 m of the centre, so only being inactive keeps it out of the
    // results.
    GameObject& hidden = s.object("Hidden", {1, 0, 0});
    s.box(hidden, {1, 1, 1});
    hidden.SetActive(false);
    GameObject& zombie = s.object("Zombie", {-3, 0, 0});
    s.body(zombie).useGravity = false;
    CapsuleCollider& torso = s.capsule(zombie, 0.4f, 1.8f);
    SphereCollider& head = s.sphere(s.object("Head", {0, 1.0f, 0}, &zombie), 0.2f);

    EXPECT_THAT(s.world.OverlapSphere({0, 0, 0}, 4.0f),
                ElementsAre(&ball, &crate, &waypoint, &torso, &head));
    // The ball's surface is 3.9 m away, so shrinking the radius from 4 to 3.85 drops it alone. The
    // head, the next farthest, is at sqrt(10) - 0.2 = 2.96 m.
    EXPECT_THAT(s.world.OverlapSphere({0, 0, 0}, 3.85f), ElementsAre(&crate, &waypoint, &torso, &head));
    EXPECT_THAT(Physics::OverlapSphere(s.engine, {10, 0, 0}, 0.0f), ::testing::SizeIs(1)); // a point inside "Far"
}

TEST_F(OverlapSphere, SeesTransformsMovedByCode) {
    GameObject& crate = s.object("Crate", {20, 0, 0});
    BoxCollider& box = s.box(crate, {1, 1, 1});
    ASSERT_THAT(s.world.OverlapSphere({0, 0, 0}, 2.0f), IsEmpty());

    // The near face is now 0.5 m from the centre, and the query must see that without a step.
    crate.transform().localPosition = {1, 0, 0};
    EXPECT_THAT(s.world.OverlapSphere({0, 0, 0}, 2.0f), ElementsAre(&box));
}

// The crate surrounds the origin, so a query that accepted the bad radius would have something to
// find. A radius of zero, by contrast, is valid and tests a point.
TEST_F(OverlapSphere, FindsNothingForABadRadiusOrCentre) {
    s.box(s.object("Crate", {0, 0, 0}), {1, 1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THAT(s.world.OverlapSphere({0, 0, 0}, -1.0f), IsEmpty());
    EXPECT_THAT(s.world.OverlapSphere({0, 0, 0}, nan), IsEmpty());
    EXPECT_THAT(s.world.OverlapSphere({nan, 0, 0}, 1.0f), IsEmpty());
}

} // namespace
} // namespace zt::physicstest
