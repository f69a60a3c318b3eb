/*
 * Casts rays at scenes with known geometry and compares the hits with distances, points and
 * normals worked out by hand. Tables of cases cover the shapes, the kinds of body and the unusable
 * rays; single tests cover triggers, child colliders, activation, reach and when a query takes in
 * changes made by code. Scenes made with PhysicsScene need no step before a query, while the one
 * test that turns syncBeforeQueries off has to call SyncTransforms or Tick itself.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SceneryCollider.h"

namespace zt::physicstest {
namespace {

constexpr float kTol = 1.0e-3f;

void expectNear(const Vec3& actual, const Vec3& expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// One shape and the ray that must hit it. build fills an empty scene and returns the collider
// expected in the hit; the remaining fields are in world space, and direction may have any length
// because distance is measured in world units.
struct ShapeCase {
    const char* label;
    std::function<Collider&(PhysicsScene&)> build;
    Vec3 origin;
    Vec3 direction;
    Vec3 point;
    Vec3 normal;
    float distance;
};

class RayAgainstShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RayAgainstShape, ReportsPointNormalDistanceColliderAndBody) {
    const ShapeCase& c = GetParam();
    PhysicsScene s;
    Collider& target = c.build(s);

    auto hit = s.world.Raycast(c.origin, c.direction, 100.0f);

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &target);
    // No case adds a Rigidbody, so the hit has none and its body falls back to the object that
    // holds the collider.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_EQ(hit->body, &target.gameObject());
    expectNear(hit->point, c.point);
    expectNear(hit->normal, c.normal);
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1.0e-4f);
    EXPECT_NEAR(hit->distance, c.distance, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayAgainstShape,
    ::testing::Values(
        ShapeCase{"Box", [](PhysicsScene& s) -> Collider& { return s.box(s.object("Crate", {0, 0, 10}), {2, 2, 2}); },
                  {0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 9.0f},
        ShapeCase{"BoxFromAboveWithCentreOffset",
                  [](PhysicsScene& s) -> Collider& {
                      // The offset lifts the box to y from 0 to 2, so a ray from y = 10 travels 10
                      // - 2 = 8. Its direction has length 3, which must not scale that distance.
                      auto& b = s.box(s.object("Crate", {3, 0, 0}), {2, 2, 2});
                      b.center = {0, 1, 0};
                      return b;
                  },
                  {3, 10, 0}, {0, -3, 0}, {3, 2, 0}, {0, 1, 0}, 8.0f},
        ShapeCase{"BoxScaledWithItsObject",
                  [](PhysicsScene& s) -> Collider& {
                      GameObject& o = s.object("Crate", {0, 0, 10});
                      o.transform().localScale = {3, 3, 3};
                      return s.box(o, {1, 1, 1});
                  },
                  {0, 0, 0}, {0, 0, 1}, {0, 0, 8.5f}, {0, 0, -1}, 8.5f},
        ShapeCase{"BoxTurnedWithItsObject",
                  [](PhysicsScene& s) -> Collider& {
                      // The ray runs at x = 2. Unturned, the bar would reach only x = 0.5 and be
                      // missed; turned, its thickness along z is 1 and the near face is at 10 -
                      // 0.5 = 9.5.
                      GameObject& o = s.object("Bar", {0, 0, 10});
                      o.transform().localRotation = eulerDegrees({0, 90, 0});
                      return s.box(o, {1, 1, 6}); // turned, it spans x in [-3, 3]
                  },
                  {2, 0, 0}, {0, 0, 1}, {2, 0, 9.5f}, {0, 0, -1}, 9.5f},
        ShapeCase{"Sphere", [](PhysicsScene& s) -> Collider& { return s.sphere(s.object("Ball", {0, 0, 10}), 1.0f); },
                  {0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, -1}, 9.0f},
        ShapeCase{"SphereFromTheSide",
                  [](PhysicsScene& s) -> Collider& { return s.sphere(s.object("Ball", {5, 0, 0}), 2.0f); },
                  {-5, 0, 0}, {1, 0, 0}, {3, 0, 0}, {-1, 0, 0}, 8.0f},
        ShapeCase{"CapsuleSide",
                  [](PhysicsScene& s) -> Collider& { return s.capsule(s.object("Zombie", {0, 0.9f, 10}), 0.4f, 1.8f); },
                  {0, 1, 0}, {0, 0, 1}, {0, 1, 9.6f}, {0, 0, -1}, 9.6f},
        ShapeCase{"CapsuleTopCap",
                  [](PhysicsScene& s) -> Collider& { return s.capsule(s.object("Zombie", {0, 0.9f, 10}), 0.4f, 1.8f); },
                  {0, 10, 10}, {0, -1, 0}, {0, 1.8f, 10}, {0, 1, 0}, 8.2f},
        ShapeCase{"SceneryBoxesTurnedInTheObject",
                  [](PhysicsScene& s) -> Collider& {
                      // The boxes are placed relative to the object, so the near one is centred at
                      // z = 8 with its face at 7.5. The ray at x = 1.5 would miss both boxes if
                      // the turn were ignored, since each would then end at x = 0.5.
                      auto& c = s.object("Block", {0, 0, 10}).AddComponent<SceneryCollider>();
                      // The near box only spans x in [-2, 2] because it is turned a quarter.
                      c.boxes = {{{0, 0, -2}, {1, 1, 4}, eulerDegrees({0, 90, 0})}, {{0, 0, 2}, {1, 1, 1}}};
                      return c;
                  },
                  {1.5f, 0, 0}, {0, 0, 1}, {1.5f, 0, 7.5f}, {0, 0, -1}, 7.5f}),
    [](const ::testing::TestParamInfo<ShapeCase>& c) { return std::string(c.param.label); });

// Two triggers stand in the way, one without a body and one on a kinematic body, and both must be
// skipped. The wall is 1 thick, so its face is at 10 - 0.5 = 9.5.
TEST(Raycast, PassesThroughTriggersOnToTheWallBehind) {
    PhysicsScene s;
    s.box(s.object("Waypoint", {0, 0, 5}), {4, 4, 1}, true);
    GameObject& van = s.object("Van", {0, 0, 7});
    s.body(van, true);
    s.box(van, {4, 4, 1}, true);
    BoxCollider& wall = s.box(s.object("Wall", {0, 0, 10}), {4, 4, 1});

    auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f);

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &wall);
    EXPECT_NEAR(hit->distance, 9.5f, kTol);
}

// The hit keeps two levels apart: collider is the exact piece struck, with its own tag, while
// rigidbody and body belong to the parent that carries the Rigidbody.
TEST(Raycast, AColliderOnAChildObjectIsHitAsItsParentsBody) {
    PhysicsScene s;
    GameObject& zombie = s.object("Zombie", {0, 0.9f, 10});
    zombie.setTag("Zombie");
    Rigidbody& rb = s.body(zombie);
    rb.useGravity = false;
    s.capsule(zombie, 0.4f, 1.8f);
    GameObject& head = s.object("Head", {0, 1.0f, 0}, &zombie);
    head.setTag("ZombieHead");
    SphereCollider& skull = s.sphere(head, 0.2f);

    // The head's centre is at y = 0.9 + 1.0 = 1.9 and the capsule ends at 1.8, so this ray can
    // meet only the skull, at 10 - 0.2 = 9.8.
    auto headShot = s.world.Raycast({0, 1.9f, 0}, {0, 0, 1}, 50.0f);
    auto bodyShot = s.world.Raycast({0, 0.9f, 0}, {0, 0, 1}, 50.0f);

    ASSERT_TRUE(headShot.has_value());
    EXPECT_EQ(headShot->collider, &skull);
    EXPECT_EQ(headShot->collider->tag(), "ZombieHead");
    EXPECT_EQ(headShot->rigidbody, &rb);
    EXPECT_EQ(headShot->body, &zombie);
    EXPECT_NEAR(headShot->distance, 9.8f, kTol);
    ASSERT_TRUE(bodyShot.has_value());
    EXPECT_EQ(bodyShot->collider->tag(), "Zombie");
    EXPECT_EQ(bodyShot->body, &zombie);
    EXPECT_EQ(skull.attachedRigidbody(), &rb);
    expectNear(skull.worldCenter(), {0, 1.9f, 10});
}

// Static, kinematic and dynamic colliders alike: code moves the transform, the very next
// query sees it, with no physics step in between.
class MovedByCode : public ::testing::TestWithParam<const char*> {};

TEST_P(MovedByCode, IsSeenByTheNextQuery) {
    const std::string kind = GetParam();
    PhysicsScene s;
    GameObject& crate = s.object("Crate", {0, 0, 10});
    if (kind != "static") {
        Rigidbody& rb = s.body(crate, kind == "kinematic");
        rb.useGravity = false;
    }
    s.box(crate, {2, 2, 2});
    // A query before the move matters: the world has then already taken in the old pose, and a
    // stale answer would show up as 9 instead of 19.
    ASSERT_NEAR(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f)->distance, 9.0f, kTol);

    crate.transform().localPosition = {0, 0, 20};
    auto moved = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f);
    crate.transform().localPosition = {0, 30, 0};
    auto gone = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f);

    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->distance, 19.0f, kTol);
    EXPECT_FALSE(gone.has_value());
}

INSTANTIATE_TEST_SUITE_P(Bodies, MovedByCode, ::testing::Values("static", "kinematic", "dynamic"));

TEST(Raycast, SeesAChildMovedInsideItsBodyAndAFieldChangedAfterCreation) {
    PhysicsScene s;
    GameObject& zombie = s.object("Zombie", {0, 0, 10});
    s.body(zombie, true);
    GameObject& head = s.object("Head", {0, 2, 0}, &zombie);
    SphereCollider& skull = s.sphere(head, 0.25f);
    ASSERT_TRUE(s.world.Raycast({0, 2, 0}, {0, 0, 1}, 50.0f).has_value());

    // The head now covers y from 2.75 to 3.25, so the ray at y = 2 passes below it and the one at
    // y = 3 hits.
    head.transform().localPosition = {0, 3, 0};
    EXPECT_FALSE(s.world.Raycast({0, 2, 0}, {0, 0, 1}, 50.0f).has_value());
    EXPECT_TRUE(s.world.Raycast({0, 3, 0}, {0, 0, 1}, 50.0f).has_value());

    // A radius of 1.5 around y = 3 reaches down to 1.5, which brings the ray at y = 2 back into
    // contact.
    skull.radius = 1.5f;
    auto wider = s.world.Raycast({0, 2, 0}, {0, 0, 1}, 50.0f);
    ASSERT_TRUE(wider.has_value());
    EXPECT_EQ(wider->collider, &skull);

    skull.isTrigger = true;
    EXPECT_FALSE(s.world.Raycast({0, 3, 0}, {0, 0, 1}, 50.0f).has_value());
}

TEST(Raycast, SeesAScaleChangedByCode) {
    PhysicsScene s;
    GameObject& crate = s.object("Crate", {0, 0, 10});
    s.box(crate, {2, 2, 2});
    // The half depth grows from 1 to 4, so the near face moves from z = 9 to z = 6.
    crate.transform().localScale = {1, 1, 4};
    EXPECT_NEAR(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f)->distance, 6.0f, kTol);
}

TEST(Raycast, WithoutASyncBeforeQueriesSeesTheLastStepButNeverADeadCollider) {
    PhysicsSettings settings;
    // With this off, a query answers from the poses of the last sync or step. The engine is put
    // together by hand here because PhysicsScene passes no settings to its world.
    settings.syncBeforeQueries = false;
    Engine engine;
    PhysicsWorld& world = engine.addModule(std::make_unique<PhysicsWorld>(settings));
    GameObject& crate = engine.CreateObject("Crate");
    crate.transform().localPosition = {0, 0, 10};
    crate.AddComponent<BoxCollider>().size = {2, 2, 2};
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f).has_value()); // not synced yet
    world.SyncTransforms();
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f).has_value());

    crate.transform().localPosition = {0, 0, 20};
    EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f)->distance, 9.0f, kTol); // as of the sync
    engine.Tick(Time::kFixedStep);
    EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f)->distance, 19.0f, kTol);

    // Deactivating takes effect without a sync, unlike the move above.
    crate.SetActive(false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f).has_value());
}

TEST(Raycast, DoesNotHitDeactivatedDisabledOrDestroyedColliders) {
    PhysicsScene s;
    GameObject& street = s.object("Street", {0, 0, 0});
    GameObject& crate = s.object("Crate", {0, 0, 10}, &street);
    BoxCollider& box = s.box(crate, {2, 2, 2});
    auto hits = [&] { return s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f).has_value(); };
    ASSERT_TRUE(hits());

    crate.SetActive(false);
    EXPECT_FALSE(hits());
    crate.SetActive(true);
    EXPECT_TRUE(hits());

    // The crate's own state is untouched here; an inactive parent is enough to take its collider
    // out of queries.
    street.SetActive(false);
    EXPECT_FALSE(hits());
    street.SetActive(true);
    EXPECT_TRUE(hits());

    box.enabled = false;
    EXPECT_FALSE(hits());
    box.enabled = true;
    EXPECT_TRUE(hits());

    // Destroy hides the collider from queries at once, before the object itself is freed.
    s.engine.Destroy(crate);
    EXPECT_FALSE(hits());
    s.steps(1); // freed at the end of the frame
    EXPECT_FALSE(hits());
}

TEST(Raycast, AColliderTheRayStartsInsideIsNotHit) {
    PhysicsScene s;
    s.box(s.object("Cabin", {0, 0, 0}), {2, 2, 2});
    BoxCollider& wall = s.box(s.object("Wall", {0, 0, 10}), {2, 2, 2});

    // The ray begins at the centre of the cabin and leaves through its side at z = 1 without a hit
    // there, so the first collider reported is the one beyond.
    auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f);

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &wall);
}

TEST(Raycast, StopsAtItsReachAndTakesAnyLengthOfDirection) {
    PhysicsScene s;
    s.box(s.object("Wall", {0, 0, 10}), {2, 2, 2});

    // The near face is at 9, so reaches of 8.9 and 9.1 fall on either side of it.
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 8.9f).has_value());
    EXPECT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 9.1f).has_value());
    EXPECT_NEAR(s.world.Raycast({0, 0, 0}, {0, 0, 0.001f}, 50.0f)->distance, 9.0f, kTol);
    // The square of 1e30 overflows a float, so a plain length computation would give infinity
    // here; the ray must still be measured correctly.
    EXPECT_NEAR(s.world.Raycast({0, 0, 0}, {0, 0, 1.0e30f}, 50.0f)->distance, 9.0f, kTol);
    EXPECT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()).has_value());
}

struct BadRay {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
};

class DegenerateRay : public ::testing::TestWithParam<BadRay> {};

// The wall stands where an ordinary ray along +z would hit it, so an empty result comes from the
// bad input and not from an empty scene.
TEST_P(DegenerateRay, HitsNothing) {
    PhysicsScene s;
    s.box(s.object("Wall", {0, 0, 10}), {2, 2, 2});
    const BadRay& r = GetParam();
    EXPECT_FALSE(s.world.Raycast(r.origin, r.direction, r.maxDistance).has_value());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Inputs, DegenerateRay,
                         ::testing::Values(BadRay{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 50.0f},
                                           BadRay{"NaNDirection", {0, 0, 0}, {0, kNaN, 1}, 50.0f},
                                           BadRay{"InfiniteDirection", {0, 0, 0}, {0, 0, kInf}, 50.0f},
                                           BadRay{"NaNOrigin", {kNaN, 0, 0}, {0, 0, 1}, 50.0f},
                                           BadRay{"ZeroReach", {0, 0, 0}, {0, 0, 1}, 0.0f},
                                           BadRay{"NegativeReach", {0, 0, 0}, {0, 0, 1}, -5.0f},
                                           BadRay{"NaNReach", {0, 0, 0}, {0, 0, 1}, kNaN}),
                         [](const ::testing::TestParamInfo<BadRay>& c) { return std::string(c.param.label); });

TEST(Raycast, TheFreeHelperUsesTheEnginesWorldAndFindsNothingWithoutOne) {
    PhysicsScene s;
    BoxCollider& wall = s.box(s.object("Wall", {0, 0, 10}), {2, 2, 2});
    auto hit = Physics::Raycast(s.engine, {0, 0, 0}, {0, 0, 1}, 50.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &wall);

    // An engine without a PhysicsWorld still accepts colliders, and the helper answers with an
    // empty result.
    Engine bare;
    bare.CreateObject("Wall").AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::Raycast(bare, {0, 0, -5}, {0, 0, 1}, 50.0f).has_value());
}

} // namespace
} // namespace zt::physicstest
