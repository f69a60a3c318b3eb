/*
 * Drives particle systems through engine ticks of a fixed length and checks how many particles
 * exist, when they die and how they move. Emit adds particles directly, while Play starts a timed
 * cycle with a burst and a rate. The live count and the running total are checked side by side,
 * because particles leave the first and stay in the second. Frame counts are chosen to land a
 * little past or short of a time limit, so that rounding in the summed frame times does not decide
 * a result.
 */
#include "platform/media/ParticleSystem.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace zt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Each call creates a new object, even when the name repeats, so systems made in one test
    // share no particles.
    ParticleSystem& make(const std::string& name = "Blood") {
        return engine_.CreateObject(name).AddComponent<ParticleSystem>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(kFrame);
    }
    Engine engine_;
};

TEST_F(ParticleSystemTest, EmitAddsParticlesAtOnceUpToTheMaximum) {
    ParticleSystem& p = make();
    p.maxParticles = 150;
    struct Step {
        int emit;
        std::size_t alive;
        std::uint64_t total;
    };
    // The steps build on each other. The second request for 100 finds room for 50, and the
    // particles that do not fit are left out of the total as well.
    const Step steps[] = {{100, 100, 100}, {0, 100, 100}, {-5, 100, 100}, {100, 150, 150}, {1, 150, 150}};
    for (const Step& s : steps) {
        p.Emit(s.emit);
        EXPECT_EQ(p.particleCount(), s.alive) << s.emit;
        EXPECT_EQ(p.totalEmitted(), s.total) << s.emit;
    }
    EXPECT_FALSE(p.isPlaying()); // Emit does not start the system
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& p = make();
    p.startLifetime = 0.5f;
    p.Emit(10);
    // 29 frames are about 0.483 s and 31 about 0.517 s, one frame to either side of the 0.5 s
    // lifetime.
    frames(29);
    EXPECT_EQ(p.particleCount(), 10u);
    frames(2);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_EQ(p.totalEmitted(), 10u);
}

TEST_F(ParticleSystemTest, ACycleBurstsThenEmitsAtItsRateUntilItsDurationEnds) {
    ParticleSystem& p = make("Explosion");
    p.burstCount = 5;
    p.rateOverTime = 60.0f;
    p.duration = 1.0f;
    p.startLifetime = 3.0f;
    p.Play();
    EXPECT_EQ(p.particleCount(), 5u);
    frames(60);
    // The burst of 5 plus 60 per second for 1 s makes 65; the margin of one allows for rounding at
    // the end of the cycle.
    EXPECT_NEAR(static_cast<double>(p.totalEmitted()), 65.0, 1.0);
    EXPECT_FALSE(p.isEmitting());
    const std::uint64_t total = p.totalEmitted();
    frames(60);
    EXPECT_EQ(p.totalEmitted(), total);
    EXPECT_TRUE(p.isPlaying()); // its particles still fly
    frames(130); // the last particle left at 1 s and lives 3 s
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, ALoopingSystemBurstsEveryCycleUntilStopped) {
    ParticleSystem& p = make("Smoke");
    p.burstCount = 3;
    p.duration = 0.5f;
    p.loop = true;
    p.startLifetime = 10.0f;
    p.Play();
    // Bursts fall at 0, 0.5 and 1 s. The 61st frame steps past 1 s, so the third burst is
    // included: 3 times 3 is 9.
    frames(61); // two whole cycles
    EXPECT_EQ(p.totalEmitted(), 9u);
    p.Stop();
    frames(60);
    EXPECT_EQ(p.totalEmitted(), 9u);
    EXPECT_EQ(p.particleCount(), 9u); // they live out their lifetime
    // After Stop the system no longer counts as playing although particles are alive, unlike a
    // cycle that ran out by itself in the test above.
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, PlayWhileEmittingGivesNoSecondBurst) {
    ParticleSystem& flash = make("MuzzleFlash");
    flash.burstCount = 4;
    flash.duration = 0.1f;
    flash.startLifetime = 0.05f;
    for (int ray = 0; ray < 10; ++ray) flash.Play();
    EXPECT_EQ(flash.totalEmitted(), 4u);
    // Ten frames are about 0.167 s, longer than the 0.1 s cycle, so the next Play may burst again.
    frames(10); // the cycle is over
    flash.Play();
    EXPECT_EQ(flash.totalEmitted(), 8u);
}

TEST_F(ParticleSystemTest, ParticlesLeaveInsideTheConeAndFallInWorldSpace) {
    ParticleSystem& p = make();
    p.transform().localPosition = Vec3{1.0f, 2.0f, 3.0f};
    p.transform().localRotation = eulerDegrees(Vec3{0.0f, 90.0f, 0.0f}); // forward = +x
    p.coneAngle = 30.0f;
    p.startSpeed = 4.0f;
    p.startLifetime = 5.0f;
    p.Emit(200);
    // The cone angle is measured from the axis to the edge, so a unit direction must have a dot
    // product with forward of at least cos 30°, about 0.866.
    const float cosMax = std::cos(30.0f * 3.14159265f / 180.0f);
    for (const Particle& q : p.particles()) {
        EXPECT_EQ(q.position, Vec3(1.0f, 2.0f, 3.0f));
        EXPECT_NEAR(glm::length(q.velocity), 4.0f, 1e-4);
        EXPECT_GE(glm::dot(q.velocity / 4.0f, Vec3(1.0f, 0.0f, 0.0f)), cosMax - 1e-5f);
    }

    ParticleSystem& straight = make("Drop");
    straight.coneAngle = 0.0f;
    straight.startSpeed = 2.0f;
    straight.gravity = 1.0f;
    straight.startLifetime = 5.0f;
    straight.Emit(1);
    straight.transform().localPosition = Vec3{50.0f, 0.0f, 0.0f}; // the particle stays behind
    frames(60);
    const Particle& q = straight.particles()[0];
    EXPECT_NEAR(q.velocity.z, 2.0f, 1e-4);
    EXPECT_NEAR(q.velocity.y, -9.81f, 1e-3);
    EXPECT_NEAR(q.position.x, 0.0f, 1e-4);
    EXPECT_NEAR(q.position.z, 2.0f, 1e-3);
    // One second of fall is about 4.9 m, but the exact figure depends on how the frames are
    // integrated, so the bound is loose.
    EXPECT_LT(q.position.y, -4.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameSpray) {
    // A new system for each spray starts its random sequence from the seed, and the particles are
    // copied out for comparison.
    auto spray = [this](std::uint32_t seed) {
        ParticleSystem& p = make();
        p.seed = seed;
        p.coneAngle = 45.0f;
        p.Emit(20);
        return std::vector<Particle>(p.particles().begin(), p.particles().end());
    };
    const auto a = spray(7);
    const auto b = spray(7);
    const auto c = spray(8);
    ASSERT_EQ(a.size(), 20u);
    bool sameAB = true;
    bool sameAC = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sameAB = sameAB && a[i].velocity == b[i].velocity;
        sameAC = sameAC && a[i].velocity == c[i].velocity;
    }
    EXPECT_TRUE(sameAB);
    EXPECT_FALSE(sameAC);
}

TEST_F(ParticleSystemTest, ParticlesStandStillWhileTheGameIsPaused) {
    ParticleSystem& p = make();
    p.startLifetime = 0.1f;
    p.Emit(5);
    // At scale 0 the 60 ticks add no game time; at normal speed they would last ten lifetimes.
    engine_.time().setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(p.particleCount(), 5u);
    EXPECT_EQ(p.particles()[0].position, Vec3(0.0f));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsBeforeTheFirstFrameAndCopiesStartEmpty) {
    ParticleSystem& impact = make("ImpactEffect");
    impact.playOnAwake = true;
    impact.burstCount = 12;
    impact.startLifetime = 1.0f;
    frames(1);
    EXPECT_EQ(impact.totalEmitted(), 12u);
    GameObject& copy = engine_.Instantiate(impact.gameObject());
    // Instantiate carries over the settings but neither the live particles nor the total: the copy
    // reaches 12 by its own first burst, not 24.
    EXPECT_EQ(copy.GetComponent<ParticleSystem>()->particleCount(), 0u);
    frames(1);
    EXPECT_EQ(copy.GetComponent<ParticleSystem>()->totalEmitted(), 12u);
}

} // namespace
} // namespace zt
