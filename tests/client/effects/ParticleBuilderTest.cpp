/*
 * Checks how live particles become blended quads that face the camera, and when they must not be
 * drawn. Most tests take a still effect from effect(), emit a known number of particles and count
 * the quads after draw(). The others use the particle systems that zombies, the pistol and barrels
 * carry, which the pass treats by their role: blood follows an option, the muzzle flash stays out
 * of the world list, and a white blast is coloured as fire.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/effects/EffectsFixture.h"
#include "combat/Gun.h"
#include "combat/Target.h"
#include "flow/SaveKeys.h"
#include "platform/media/ParticleSystem.h"

namespace zt::effectstest {
namespace {

class ParticleBuilderTest : public EffectsFixture {
protected:
    // An effect 5 m ahead of the camera, made and run for its first frame.
    ParticleSystem& effect(const std::string& name = "Sparks") {
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = Vec3{0.0f, 1.0f, 5.0f};
        auto& p = o.AddComponent<ParticleSystem>();
        // Without speed the particles stay with the effect, so position and size can be checked
        // exactly. The one second of life makes a particle's age in seconds its share of life
        // used.
        p.startSpeed = 0.0f;
        p.startSize = 0.2f;
        p.startLifetime = 1.0f;
        frames(1);
        return p;
    }
};

TEST_F(ParticleBuilderTest, EachLiveParticleIsOneQuadFacingTheCamera) {
    ParticleSystem& sparks = effect();
    sparks.Emit(7);
    const DrawList& l = draw();
    ASSERT_EQ(l.world.size(), 7u);
    EXPECT_TRUE(l.view.empty());
    const Vec3 eye = camera->transform().position();
    for (const DrawItem& q : l.world) {
        EXPECT_EQ(q.shape, Primitive::Quad);
        EXPECT_TRUE(q.blend);
        EXPECT_FALSE(q.lit);
        EXPECT_TRUE(finite(q.model));
        EXPECT_NEAR(width(q), 0.2f, 1e-5f);
        EXPECT_NEAR(height(q), 0.2f, 1e-5f);
        // A dot product above 0.99 allows about 8 degrees between the quad's face and the line to
        // the eye.
        EXPECT_GT(glm::dot(facing(q), glm::normalize(eye - centre(q))), 0.99f);
    }
}

TEST_F(ParticleBuilderTest, ParticlesFadeAsTheirLifeRunsDown) {
    ParticleSystem& sparks = effect();
    sparks.color = glm::vec4{0.2f, 0.4f, 0.9f, 1.0f};
    sparks.Emit(1);
    ASSERT_EQ(draw().world.size(), 1u);
    const Color born = list.world[0].color;
    EXPECT_NEAR(born.a, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(born.b, 0.9f) << "a colour set in the scene is kept";
    // Half of the one second life has passed, so about half the opacity is left.
    stepFor(0.5f);
    ASSERT_EQ(list.world.size(), 1u);
    EXPECT_NEAR(list.world[0].color.a, 0.5f, 0.05f);
}

TEST_F(ParticleBuilderTest, DeadEmptyOrHiddenEffectsDrawNothing) {
    enum class Way { NeverEmitted, LivedOut, ObjectInactive, EffectDisabled, NoLifetime, NoSize };
    const struct {
        const char* what;
        Way way;
    } cases[] = {{"never emitted", Way::NeverEmitted}, {"lived out", Way::LivedOut},
                 {"object inactive", Way::ObjectInactive}, {"effect disabled", Way::EffectDisabled},
                 {"no lifetime", Way::NoLifetime}, {"no size", Way::NoSize}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& p = effect(c.what);
        // Lifetime and size are set before Emit, so the new particles start with them. The object
        // and the effect are switched off after it, so there are live particles to hide.
        if (c.way == Way::NoLifetime) p.startLifetime = 0.0f;
        if (c.way == Way::NoSize) p.startSize = 0.0f;
        if (c.way != Way::NeverEmitted) p.Emit(5);
        if (c.way == Way::LivedOut) stepFor(1.1f);
        if (c.way == Way::ObjectInactive) p.gameObject().SetActive(false);
        if (c.way == Way::EffectDisabled) p.enabled = false;
        EXPECT_TRUE(draw().world.empty());
        // The frame after Destroy clears the old effect away, so its particles cannot be counted
        // in the next case.
        engine.Destroy(p.gameObject());
        frames(1);
    }
}

TEST_F(ParticleBuilderTest, BloodShowsOnlyWhileTheBloodOptionIsOn) {
    struct Case {
        const char* stored; // null: never stored
        bool shown;
    };
    // The case with nothing stored has to come first, because the later ones write to the same
    // store. An absent option counts as off.
    const Case cases[] = {{nullptr, false}, {"False", false}, {"True", true}};
    ZombieParts z = zombie({0.0f, 0.0f, 8.0f});
    frames(1);
    ParticleSystem& blood = *z.target->bloodSplater.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // The flag changes on the options screen, never with blood in the air.
        blood.Clear();
        draw();
        if (c.stored) store->SetBool(SaveKeys::kBlood, std::string(c.stored) == "True");
        blood.Emit(10);
        // The zombie's bar is hidden until it is hit: only blood can be drawn here.
        EXPECT_EQ(blendedQuads(draw().world).size(), c.shown ? 10u : 0u);
        if (c.shown) {
            const Color red = list.world[0].color;
            EXPECT_GT(red.r, 3.0f * red.g) << "default-coloured blood is drawn red";
        }
    }
}

TEST_F(ParticleBuilderTest, TheWeaponsOwnFlashIsLeftToTheHeldWeapon) {
    Gun& gun = weapon("Pistol");
    frames(1);
    gun.muzzleFlash.get()->Emit(6);
    // Six particles are alive at the muzzle, yet none may appear in the world list, or the flash
    // could be drawn twice.
    EXPECT_TRUE(blendedQuads(draw().world).empty());
}

TEST_F(ParticleBuilderTest, ABarrelsBlastLooksLikeFireWhenLeftWhite) {
    Target& b = barrel({0.0f, 0.0f, 6.0f});
    frames(1);
    b.explosao.get()->Emit(4);
    const DrawList& l = draw();
    ASSERT_EQ(l.world.size(), 4u);
    for (const DrawItem& q : l.world) {
        EXPECT_GT(q.color.r, q.color.b + 0.3f);
        // The blast is drawn larger than the size its particles start with, unlike the sparks
        // above, whose quads match theirs.
        EXPECT_GT(width(q), b.explosao.get()->startSize) << "fire balls are larger than the raw particle";
    }
}

TEST_F(ParticleBuilderTest, MatricesStayFiniteWhateverTheCameraDoes) {
    ParticleSystem& sparks = effect();
    sparks.Emit(3);
    // Standing on the particles leaves no length to normalise between eye and quad, and the two
    // bad rotations give no usable camera axes. No frame runs in the loop, so the three particles
    // do not age, and each case must still draw them all.
    const struct {
        const char* what;
        Vec3 position;
        Quat rotation;
    } cases[] = {
        {"standing on the particles", {0.0f, 1.0f, 5.0f}, identityRotation()},
        {"a zero rotation", {0.0f, 1.0f, 0.0f}, Quat{0.0f, 0.0f, 0.0f, 0.0f}},
        {"a NaN rotation", {0.0f, 1.0f, 0.0f}, Quat{std::nanf(""), 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        camera->transform().localPosition = c.position;
        camera->transform().localRotation = c.rotation;
        EXPECT_EQ(draw().world.size(), 3u);
        EXPECT_TRUE(allFinite(list));
    }
}

} // namespace
} // namespace zt::effectstest
