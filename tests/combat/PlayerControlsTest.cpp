/*
 * Drives the player's controls in two ways, with input presses that are picked up in the next
 * frame and with direct calls such as a HUD button makes, and reads the outcome from ammunition
 * counts, the active gun and the scope's state. The fixture builds a two-weapon holder, a scope
 * and the controls, and runs one frame so that the first tests start with a full pistol. The last
 * test uses no engine: it fills a component registry and looks up the names scenes rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/CombatComponents.h"
#include "combat/CombatFixture.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Scope.h"
#include "combat/WeaponSwitch.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace zt::combattest {
namespace {

// The player's level: a holder with the pistol and the AK-47, a scope and the controls.
class PlayerControlsTest : public CombatFixture {
protected:
    PlayerControlsTest() {
        store->SetString("643567462", "S");
        GameObject& h = engine.CreateObject("WeaponHolder");
        pistol = &weapon("Pistol", &h);
        ak = &weapon("AK-47", &h);
        // Inactive from the start, the AK-47 misses the frame run below, so its magazine is filled
        // only in the first frame after a weapon change has made it active.
        ak->gameObject().SetActive(false);
        holder = &h.AddComponent<WeaponSwitch>();
        GameObject& s = engine.CreateObject("Scope");
        scope = &s.AddComponent<Scope>();
        scope->mainCamera = camera;
        // The controls get neither their weaponSwitch nor their scope assigned here, yet presses
        // reach both, so the tests also cover the controls finding them by themselves.
        controls = &engine.CreateObject("Controls").AddComponent<PlayerControls>();
        // Facing the sky, no ray meets a wall, which would end an AK-47 press early; each press
        // then costs the full ten rounds, 100 to 90.
        aimAlong(kUp);
        frames(1);
    }
    Gun* pistol = nullptr;
    Gun* ak = nullptr;
    WeaponSwitch* holder = nullptr;
    Scope* scope = nullptr;
    PlayerControls* controls = nullptr;
};

TEST_F(PlayerControlsTest, PressesReachTheActiveWeaponTheHolderAndTheScopeInOrder) {
    input->press(Input::Action::Fire);
    frames(1);
    EXPECT_EQ(pistol->currentAmmo, 8);

    // Change, fire, change, fire, in that order within one frame: the AK-47 has had its
    // first frame, so its magazine is full.
    input->press(Input::Action::ChangeWeapon);
    frames(1);
    // With two weapons, the second change comes back round to the pistol.
    input->press(Input::Action::ChangeWeapon);
    frames(1);
    EXPECT_EQ(controls->activeGun(), pistol);
    input->press(Input::Action::Fire);
    input->press(Input::Action::ChangeWeapon);
    input->press(Input::Action::Fire);
    // Handled in the order pressed: the pistol goes from 8 to 7, the holder changes, and the AK-47
    // goes from 100 to 90. Grouping presses by kind would put both shots on one weapon.
    frames(1);
    EXPECT_EQ(pistol->currentAmmo, 7);
    EXPECT_EQ(ak->currentAmmo, 90);
    EXPECT_EQ(controls->activeGun(), ak);

    input->press(Input::Action::Scope);
    frames(1);
    EXPECT_TRUE(scope->isScoped);

    frames(3); // a press is taken once
    EXPECT_EQ(ak->currentAmmo, 90);
}

TEST_F(PlayerControlsTest, AHudButtonBoundToTheControlsFiresWhicheverWeaponIsActive) {
    GameObject& b = engine.CreateObject("FireButton");
    auto& button = b.AddComponent<Button>();
    // The handler goes through the controls and holds no gun, so this one subscription follows the
    // weapon change between the two clicks.
    button.onClick.Subscribe([this] { controls->Shoot(); });
    ASSERT_TRUE(button.Click());
    controls->ChangeWeaponButton();
    frames(1); // the AK-47's first frame fills its magazine
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(pistol->currentAmmo, 8);
    EXPECT_EQ(ak->currentAmmo, 90);
}

TEST(CombatComponents, EveryClassIsKnownToScenesByItsNameWithItsFieldsAndOperations) {
    ComponentRegistry r;
    registerCombatComponents(r);
    struct Expect {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    };
    const Expect expected[] = {
        {"Gun",
         {"maxRayDistance", "impactEffect", "bulletHole", "audiosource", "animator", "mainCamera", "reloadTime",
          "muzzleFlash"},
         {"Shoot"}},
        {"Target",
         {"health", "healthBar", "gameCanvas", "bloodSplater", "audiosource", "gritoZombieClip", "headShotClip",
          "somExplosao", "explosao", "myAnimator"},
         {"ExplodeBarril"}},
        {"Barril",
         {"audiosource", "explosao", "somExplosao", "explosionPower", "radius", "upforce"},
         {"ExplodeBarril"}},
        {"WeaponSwitch", {"selectedWeapon"}, {"ChangeWeaponButton"}},
        {"Scope", {"scopeOverlay", "mainCamera", "crossHairGO", "scopedFOV"}, {"ScopeButton"}},
        {"MuzzleFlash", {"flashHolder", "flashSprites", "spriteRenderers", "flashTime"}, {"Activate", "Deactivate"}},
        {"MoveBullet", {"speed"}, {}},
        {"RayViewer", {"weaponRange"}, {}},
        {"RotateWeapon", {}, {}},
        {"DestroyHole", {}, {}},
        {"PlayerControls", {"weaponSwitch", "scope"}, {"Shoot", "ChangeWeaponButton", "ScopeButton"}},
        {"AmmoDisplay", {"ammoLabel", "weaponLabel", "controls"}, {"Refresh"}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.type);
        const ComponentType* t = r.find(e.type);
        // Fatal, because the field and method lookups below go through this pointer.
        ASSERT_NE(t, nullptr);
        for (const char* f : e.fields)
            EXPECT_NE(t->field(f), nullptr) << f;
        for (const char* m : e.methods)
            EXPECT_NE(t->method(m), nullptr) << m;
    }
    // The lookups above only catch missing types; the equal count catches a type registered
    // without an entry in the table. Extra fields or methods on a listed type still pass.
    EXPECT_EQ(r.names().size(), std::size(expected));
}

} // namespace
} // namespace zt::combattest
