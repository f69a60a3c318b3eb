/*
 * Covers the small components around a shot: the muzzle flash, a moving bullet, a turning weapon,
 * a bullet hole that removes itself and a debug line of fire. Each test builds the component on a
 * fresh object, advances the engine and checks the object's state. What matters throughout is
 * which clock a component follows: frames for the bullet, game time for the flash and the
 * rotation, so a pause stops those two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "combat/CombatFixture.h"
#include "combat/DestroyHole.h"
#include "combat/MoveBullet.h"
#include "combat/MuzzleFlash.h"
#include "combat/RayViewer.h"
#include "combat/RotateWeapon.h"
#include "platform/app/DebugLines.h"
#include "platform/ui/SpriteRenderer.h"

namespace zt::combattest {
namespace {

class MuzzleFlashTest : public CombatFixture {
protected:
    // Makes a holder with two renderers under it and a flash that uses them. The renderers add up
    // over calls in one test, so a second flash gets four, while holder then points to the newest
    // one only.
    MuzzleFlash& flash(std::vector<std::string> sprites, float seconds) {
        holder = &engine.CreateObject("FlashHolder");
        for (int i = 0; i < 2; ++i) {
            GameObject& r = engine.CreateObject("Flash" + std::to_string(i), holder);
            renderers.push_back(&r.AddComponent<SpriteRenderer>());
        }
        auto& f = engine.CreateObject("Muzzle").AddComponent<MuzzleFlash>();
        f.flashHolder = holder;
        f.flashSprites = std::move(sprites);
        for (SpriteRenderer* r : renderers)
            f.spriteRenderers.emplace_back(r);
        f.flashTime = seconds;
        return f;
    }
    GameObject* holder = nullptr;
    std::vector<SpriteRenderer*> renderers;
};

TEST_F(MuzzleFlashTest, AFlashShowsOnePictureOnEveryRendererForItsTime) {
    MuzzleFlash& f = flash({"flash_a", "flash_b", "flash_c"}, 0.1f);
    frames(1);
    EXPECT_FALSE(holder->activeSelf()) << "hidden before the first frame";

    std::set<std::string> seen;
    // Enough rounds to see all three pictures: with an even random pick, 40 flashes would miss one
    // about once in 3.7 million runs. Each round outlasts the 0.1 s flash, so the next starts
    // hidden.
    for (int i = 0; i < 40; ++i) {
        f.Activate();
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_EQ(renderers[0]->sprite, renderers[1]->sprite);
        seen.insert(renderers[0]->sprite);
        run(0.12f);
        EXPECT_FALSE(holder->activeSelf());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"flash_a", "flash_b", "flash_c"}));
}

TEST_F(MuzzleFlashTest, WithOnePictureEveryFlashShowsItAndWithNoneNothingHappens) {
    MuzzleFlash& one = flash({"only"}, 0.05f);
    frames(1);
    for (int i = 0; i < 5; ++i) {
        one.Activate();
        EXPECT_EQ(renderers[0]->sprite, "only");
    }

    MuzzleFlash& none = flash({}, 0.05f);
    frames(1);
    none.Activate();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(renderers.back()->sprite, "");
}

TEST_F(MuzzleFlashTest, AFlashTimeOf0HidesTheFlashInTheNextFrame) {
    MuzzleFlash& f = flash({"flash_a"}, 0.0f);
    frames(1);
    f.Activate();
    EXPECT_TRUE(holder->activeSelf());
    // Even a wait of 0 does not end inside Activate; the hide comes with the next frame.
    frames(1);
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(MuzzleFlashTest, TheFirstHideEndsASecondFlashAndAPauseHoldsIt) {
    MuzzleFlash& f = flash({"flash_a"}, 0.2f);
    frames(1);
    f.Activate();
    run(0.1f);
    f.Activate();
    // The first flash's hide is due at 0.2 s and the second's at 0.3 s. At 0.21 s the holder is
    // already hidden, so a new flash does not extend the one under way.
    run(0.11f);
    EXPECT_FALSE(holder->activeSelf());

    f.Activate();
    engine.time().setTimeScale(0.0f);
    // A full second of real time passes, but at scale 0 neither this flash's hide nor the one left
    // from the second flash comes due.
    for (int i = 0; i < 60; ++i)
        engine.Tick(kFrame);
    EXPECT_TRUE(holder->activeSelf());
}

// The step is per frame: at 30 frames a second the default speed covers 3000 units forward
// and 2700 up in a second, at 60 twice that.
TEST_F(CombatFixture, MoveBulletStepsPerFrameNotPerSecond) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        GameObject& b = engine.CreateObject("Bullet");
        b.AddComponent<MoveBullet>();
        // Counts ticks to fix the number of steps: at 100 forward and 90 up each, 60 ticks give
        // 6000 and 5400.
        for (int i = 0; i < fps; ++i)
            engine.Tick(1.0f / static_cast<float>(fps));
        EXPECT_NEAR(b.transform().position().z, 100.0f * static_cast<float>(fps), 1e-2f);
        EXPECT_NEAR(b.transform().position().y, 90.0f * static_cast<float>(fps), 1e-2f);
        engine.Destroy(b);
    }
}

TEST_F(CombatFixture, RotateWeaponTurns20DegreesASecondBackwardsAndStandsStillWhenPaused) {
    GameObject& w = engine.CreateObject("Display");
    w.AddComponent<RotateWeapon>();
    for (int i = 0; i < 60; ++i)
        engine.Tick(kFrame);
    const Vec3 f = w.transform().forward();
    // The heading from +z towards +x in degrees, so a backwards turn reads negative.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), -20.0f, 0.05f);

    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.Tick(kFrame);
    const Vec3 g = w.transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(g.x, g.z)), -20.0f, 0.05f);
}

TEST_F(CombatFixture, DestroyHoleRemovesItsObjectFiveSecondsAfterItIsMade) {
    GameObject& hole = engine.CreateObject("Hole");
    hole.AddComponent<DestroyHole>();
    // The Ref reads false once the object is gone; the plain reference must not be used after
    // that.
    const Ref<GameObject> ref(hole);
    run(4.9f);
    EXPECT_TRUE(ref);
    run(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(CombatFixture, RayViewerDrawsTheLineOfFireFromTheNearestCamera) {
    // The gun is a child of the camera's object and fpsCam is left unset, so the viewer has to
    // find the camera itself.
    GameObject& gun = engine.CreateObject("Gun", &camera->gameObject());
    auto& viewer = gun.AddComponent<RayViewer>();
    aimAlong(kRight);
    frames(1);
    EXPECT_EQ(viewer.fpsCam.get(), camera);
    const auto& lines = engine.module<DebugLines>()->lines();
    ASSERT_FALSE(lines.empty());
    // From (0, 1, 0) along +x, the end at x = 150 shows the default weaponRange, which is not set
    // here.
    const DebugLine& line = lines.back();
    EXPECT_NEAR(glm::length(line.from - Vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(line.to - Vec3(150, 1, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(line.color, kGreen);
}

} // namespace
} // namespace zt::combattest
