/*
 * Follows the scope through its two stages: the press switches the overlay at once, and a delayed
 * step of 0.15 s of game time hides the crosshair and narrows the camera's view. The tests read
 * the overlay, the crosshair and the field of view before and after that step, with a single
 * press, a quick second press and a paused game.
 */
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/Scope.h"

namespace zt::combattest {
namespace {

class ScopeTest : public CombatFixture {
protected:
    ScopeTest() {
        overlay = &engine.CreateObject("ScopeOverlay");
        overlay->SetActive(false);
        crosshair = &engine.CreateObject("CrossHair");
        GameObject& o = engine.CreateObject("ScopeControl");
        scope = &o.AddComponent<Scope>();
        scope->scopeOverlay = overlay;
        scope->crossHairGO = crosshair;
        scope->mainCamera = camera;
        // A known starting view, so that the restored 60 can be told from the zoomed 15.
        camera->fieldOfView = 60.0f;
        frames(1);
    }
    GameObject* overlay = nullptr;
    GameObject* crosshair = nullptr;
    Scope* scope = nullptr;
};

TEST_F(ScopeTest, APressShowsTheOverlayAtOnceAndNarrowsTheViewLater) {
    scope->ScopeButton();
    EXPECT_TRUE(scope->isScoped);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(crosshair->activeSelf());
    EXPECT_EQ(camera->fieldOfView, 60.0f);

    // Just past the 0.15 s wait.
    run(0.16f);
    EXPECT_FALSE(crosshair->activeSelf());
    EXPECT_EQ(camera->fieldOfView, 15.0f);
    EXPECT_EQ(scope->normalFOV, 60.0f);

    scope->ScopeButton();
    EXPECT_FALSE(scope->isScoped);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(crosshair->activeSelf());
    EXPECT_EQ(camera->fieldOfView, 60.0f);
}

// The second press within 0.15 s restores the view at once; before any zoom that is the
// camera's own view, not 0. The pending zoom still lands, while isScoped reads false, and
// the zoom after it then remembers the narrow view as the normal one.
TEST_F(ScopeTest, AQuickDoublePressLetsThePendingZoomLandAndTheNextZoomKeepsItNarrow) {
    scope->ScopeButton();
    run(0.05f);
    scope->ScopeButton();
    EXPECT_FALSE(scope->isScoped);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(crosshair->activeSelf());
    EXPECT_EQ(camera->fieldOfView, 60.0f) << "not a field of view of 0";

    // The zoom was due 0.15 s after the first press; this run ends at about 0.20 s, so it has
    // landed although the second press came at 0.05 s.
    run(0.15f);
    EXPECT_FALSE(scope->isScoped);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(crosshair->activeSelf());
    EXPECT_EQ(camera->fieldOfView, 15.0f);

    // This press finds the camera at 15 already, so 15 is what gets remembered and what the last
    // press restores.
    scope->ScopeButton();
    run(0.2f);
    EXPECT_EQ(scope->normalFOV, 15.0f);
    scope->ScopeButton();
    EXPECT_EQ(camera->fieldOfView, 15.0f);
    EXPECT_TRUE(crosshair->activeSelf());
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(ScopeTest, ThePendingZoomWaitsWhileTheGameIsPaused) {
    scope->ScopeButton();
    engine.time().setTimeScale(0.0f);
    // Ticks directly, since run() counts game time, which stands still at scale 0. The 30 ticks
    // are half a second of real time, well over the wait.
    for (int i = 0; i < 30; ++i)
        engine.Tick(kFrame);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    engine.time().setTimeScale(1.0f);
    run(0.2f);
    EXPECT_EQ(camera->fieldOfView, 15.0f);
}

} // namespace
} // namespace zt::combattest
