/*
 * Runs bodies through fixed steps and checks the resulting pose and velocity against simple
 * mechanics. The fixture gives each test a fresh scene without a floor; those that need something
 * to land on call ground() first. Expected values rest on a step of 0.02 s, so 50 steps make one
 * second, and tolerances leave room for contacts and stepped integration.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

constexpr float kStep = Time::kFixedStep;

class RigidbodyTest : public ::testing::Test {
protected:
    PhysicsScene s;
};

TEST_F(RigidbodyTest, FallsUnderGravityWritesItsPoseBackAndComesToRestOnTheGround) {
    s.ground();
    GameObject& ball = s.object("Ball", {0, 10, 0});
    Rigidbody& rb = s.body(ball);
    s.sphere(ball, 0.5f);

    s.steps(50); // one second
    // The closed form gives a fall of 4.905 m in one second. Stepping shifts this a little: 50
    // steps that update velocity first would fall 5.003 m, still inside the tolerance.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);

    s.steps(200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocityAndAKinematicOneHasNone) {
    GameObject& drone = s.object("Drone", {0, 10, 0});
    Rigidbody& rb = s.body(drone);
    rb.useGravity = false;
    s.sphere(drone, 0.5f);
    rb.setVelocity({1, 0, 2}); // before the body was ever synced

    s.steps(50);
    EXPECT_NEAR(drone.transform().position().x, 1.0f, 1.0e-3f);
    EXPECT_NEAR(drone.transform().position().y, 10.0f, 1.0e-4f);
    EXPECT_NEAR(drone.transform().position().z, 2.0f, 1.0e-3f);

    // Made kinematic, the body reports zero velocity and ignores setVelocity. Had the 5 m/s
    // counted, ten steps would have carried x from 1 to 2.
    rb.isKinematic = true;
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    rb.setVelocity({5, 5, 5});
    s.steps(10);
    EXPECT_NEAR(drone.transform().position().x, 1.0f, 1.0e-3f);
}

TEST_F(RigidbodyTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
    GameObject& drone = s.object("Drone", {0, 0, 0});
    Rigidbody& rb = s.body(drone);
    rb.useGravity = false;
    s.sphere(drone, 0.5f);
    rb.setVelocity({0, 0, 5});
    s.steps(1);

    // This also puts z back to 0, undoing the first step's 0.1, so the z of 0.1 checked below
    // comes entirely from the step after the move: 5 * 0.02.
    drone.transform().localPosition = {100, 0, 0};
    s.steps(1);

    EXPECT_NEAR(drone.transform().position().x, 100.0f, 1.0e-4f);
    EXPECT_NEAR(drone.transform().position().z, 0.1f, 1.0e-4f);
    EXPECT_NEAR(rb.velocity().z, 5.0f, 1.0e-4f);
}

// Separates the modes by when they act and whether mass counts. With mass 2 and a push of 10,
// Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 0.2, both only in the next step; Impulse gives
// 5 and VelocityChange 10 at once.
struct ForceCase {
    const char* label;
    ForceMode mode;
    float atOnce;     // velocity change before any step
    float afterStep;  // velocity after one step
};

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsDocumented) {
    const ForceCase& c = GetParam();
    GameObject& crate = s.object("Crate", {0, 0, 0});
    Rigidbody& rb = s.body(crate, false, 2.0f);
    rb.useGravity = false;
    s.box(crate, {1, 1, 1});
    s.steps(1);

    rb.AddForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(rb.velocity().x, c.atOnce, 1.0e-5f);
    s.steps(1);
    EXPECT_NEAR(rb.velocity().x, c.afterStep, 1.0e-5f);
    s.steps(1); // a force lasts one step
    EXPECT_NEAR(rb.velocity().x, c.afterStep, 1.0e-5f);
}

// Mass 2, vector (10, 0, 0), step 0.02 s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 10.0f / 2.0f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10.0f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& c) { return std::string(c.param.label); });

class FreezeRotation : public RigidbodyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FreezeRotation, KeepsABodyLandingOnItsCornerAsItWas) {
    const bool frozen = GetParam();
    s.ground();
    GameObject& crate = s.object("Crate", {0, 2, 0});
    const Quat tilted = eulerDegrees({0, 0, 30});
    crate.transform().localRotation = tilted;
    Rigidbody& rb = s.body(crate);
    rb.freezeRotation = frozen;
    s.box(crate, {1, 1, 1});

    s.steps(100);

    // The inverse of the starting rotation times the present one leaves just the turn made since
    // the start, whose angle is then a single number to test.
    const float turned = glm::degrees(glm::angle(glm::inverse(tilted) * crate.transform().rotation()));
    if (frozen) {
        EXPECT_LT(turned, 0.01f);
    } else {
        EXPECT_GT(turned, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, FreezeRotation, ::testing::Bool());

TEST_F(RigidbodyTest, CollidersOnChildrenMakeOneBodyThatLandsOnItsLowestPart) {
    s.ground();
    GameObject& cart = s.object("Cart", {0, 5, 0});
    s.body(cart);
    // The wheels' underside is 1 + 0.5 = 1.5 below the cart's origin, so the cart rests at y = 1.5
    // and the lamp, 1 above it, at 2.5.
    s.box(s.object("Wheels", {0, -1, 0}, &cart), {2, 1, 2});
    s.sphere(s.object("Lamp", {0, 1, 0}, &cart), 0.2f);

    s.steps(200);

    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f); // the wheels' bottom on the ground
    EXPECT_NEAR(cart.transform().Find("Lamp")->position().y, 2.5f, 0.03f);
}

TEST_F(RigidbodyTest, WithoutItsRigidbodyAColliderBecomesStaticScenery) {
    GameObject& zombie = s.object("Zombie", {0, 0, 10});
    Rigidbody& rb = s.body(zombie, true);
    s.capsule(zombie, 0.4f, 1.8f);
    ASSERT_EQ(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f)->rigidbody, &rb);

    // The step lets the destruction finish; after it the same capsule must still be hit, now with
    // no rigidbody and with its own object as body.
    s.engine.Destroy(rb);
    s.steps(1);

    auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 50.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_EQ(hit->body, &zombie);
}

TEST_F(RigidbodyTest, AWalkingZombieCapsuleStaysUprightOnTheGround) {
    s.ground();
    GameObject& zombie = s.object("Zombie", {0, 0.9f, 0});
    Rigidbody& rb = s.body(zombie, false, 70.0f);
    rb.freezeRotation = true;
    s.capsule(zombie, 0.4f, 1.8f);
    for (int i = 0; i < 100; ++i) {
        // Only the horizontal speed is forced; passing the current y back in keeps what gravity
        // and the ground have done to the vertical motion.
        rb.setVelocity({0, rb.velocity().y, 1.5f});
        s.steps(1);
    }
    EXPECT_NEAR(zombie.transform().position().y, 0.9f, 0.02f);
    // 1.5 m/s for 2 s, less what the ground's friction takes within each step.
    EXPECT_GT(zombie.transform().position().z, 2.6f);
    EXPECT_LT(zombie.transform().position().z, 3.05f);
    EXPECT_EQ(zombie.transform().rotation(), identityRotation());
}

} // namespace
} // namespace zt::physicstest
