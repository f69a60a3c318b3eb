/*
 * Checks Rigidbody::AddExplosionForce through the velocity it leaves on small balls around a blast
 * at the origin. The expected speed is force * (1 - distance / radius) / mass, with nothing at the
 * radius or beyond. The fixture owns the scene and builds the balls; the tests call the blast on
 * the bodies directly, or on those an overlap query returns. Velocities are mostly read before any
 * step, since the impulse takes effect at once.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

class Explosion : public ::testing::Test {
protected:
    PhysicsScene s;

    // The returned reference belongs to the scene, so it is valid only while the fixture lives.
    // Gravity is off so that the blast alone accounts for the velocity a test reads.
    Rigidbody& barrelAt(const Vec3& position, float mass = 1.0f, bool kinematic = false) {
        GameObject& o = s.object("Barrel", position);
        Rigidbody& rb = s.body(o, kinematic, mass);
        rb.useGravity = false;
        s.sphere(o, 0.3f);
        return rb;
    }
};

TEST_F(Explosion, PushesBodiesInRangeAwayAndNearerOnesHarderAsOneImpulse) {
    Rigidbody& near = barrelAt({2, 0, 0});
    Rigidbody& mid = barrelAt({0, 0, -4});
    Rigidbody& far = barrelAt({8, 0, 0});
    for (Rigidbody* rb : {&near, &mid, &far}) rb->AddExplosionForce(12.0f, {0, 0, 0}, 6.0f, 0.0f);

    // 12 * (1 - d / 6), at once, before any step.
    EXPECT_NEAR(near.velocity().x, 8.0f, 1.0e-4f);
    // At 4 m of 6 a third of the force is left: 12 * (1 - 4 / 6) = 4, pointing along -z, away from
    // the centre.
    EXPECT_NEAR(mid.velocity().z, -4.0f, 1.0e-4f);
    EXPECT_EQ(far.velocity(), Vec3(0.0f));

    s.steps(10);
    EXPECT_GT(near.transform().position().x, 3.5f);
    EXPECT_LT(mid.transform().position().z, -4.5f);
    EXPECT_EQ(far.transform().position(), Vec3(8, 0, 0));
    EXPECT_NEAR(near.velocity().x, 8.0f, 1.0e-3f); // one impulse, not a lasting force
}

struct BlastCase {
    const char* label;
    Vec3 body;
    float mass;
    float upwards;
    float radius;
    Vec3 expectedVelocity;
};

class ExplosionRule : public Explosion, public ::testing::WithParamInterface<BlastCase> {};

// The lifted case shows that the upward modifier changes the direction only. Falloff still uses
// the 3 m to the real centre, giving strength 5, which splits into 5 / sqrt(2) = 3.5355 on x and
// y. Measured from the lowered centre, 4.24 m away, it would be about 2.9 in total.
TEST_P(ExplosionRule, GivesTheDocumentedVelocityChange) {
    const BlastCase& c = GetParam();
    Rigidbody& rb = barrelAt(c.body, c.mass);
    rb.AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwards);
    const Vec3 v = rb.velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1.0e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1.0e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1.0e-4f);
}

// Body 3 m out at radius 6: strength 10 * 0.5 = 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionRule,
    ::testing::Values(BlastCase{"Plain", {3, 0, 0}, 1.0f, 0.0f, 6.0f, {5, 0, 0}},
                      BlastCase{"HeavierMovesLess", {3, 0, 0}, 2.0f, 0.0f, 6.0f, {2.5f, 0, 0}},
                      // Pushed from 3 m below the centre: along (3, 3, 0).
                      BlastCase{"UpwardModifierLiftsIt", {3, 0, 0}, 1.0f, 3.0f, 6.0f, {3.5355339f, 3.5355339f, 0}},
                      BlastCase{"OnTheCentreItGoesStraightUp", {0, 0, 0}, 1.0f, 0.0f, 6.0f, {0, 10, 0}},
                      BlastCase{"AtTheRadiusNothing", {6, 0, 0}, 1.0f, 0.0f, 6.0f, {0, 0, 0}},
                      BlastCase{"NoRadiusNothing", {0.5f, 0, 0}, 1.0f, 0.0f, 0.0f, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<BlastCase>& c) { return std::string(c.param.label); });

TEST_F(Explosion, LeavesKinematicBodiesWhereTheyAre) {
    Rigidbody& train = barrelAt({1, 0, 0}, 1.0f, true);
    train.AddExplosionForce(250.0f, {0, 0, 0}, 6.0f, 1.0f);
    s.steps(5);
    EXPECT_EQ(train.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(train.velocity(), Vec3(0.0f));
}

// This is the way game code applies a blast: query the colliders, then push the bodies they sit
// on. The balls stand at x = 0.5, 3, 5.5 and 8 with radius 0.3, so the last one starts 7.7 m out
// and the query never returns it.
TEST_F(Explosion, ReachesEveryBodyThatAnOverlapSphereFinds) {
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) bodies.push_back(&barrelAt({static_cast<float>(i) * 2.5f + 0.5f, 0, 0}));
    for (Collider* c : s.world.OverlapSphere({0, 0, 0}, 6.0f)) {
        if (Rigidbody* rb = c->gameObject().GetComponent<Rigidbody>()) rb->AddExplosionForce(250.0f, {0, 0, 0}, 6.0f, 1.0f);
    }
    auto speed = [&](int i) { return glm::length(bodies[static_cast<std::size_t>(i)]->velocity()); };
    EXPECT_GT(speed(0), speed(1));
    EXPECT_GT(speed(1), speed(2));
    EXPECT_GT(bodies[2]->velocity().x, 0.0f);
    EXPECT_EQ(bodies[3]->velocity(), Vec3(0.0f)); // 8 m out: beyond the blast
    // The blast is at the same height as the balls, so upward speed can only come from the
    // modifier of 1.
    EXPECT_GT(bodies[0]->velocity().y, 0.0f);
}

} // namespace
} // namespace zt::physicstest
