#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T> class Fields;
class Gun;
class Scope;
class WeaponSwitch;

// The player's in-level controls: each frame it turns the presses of the Input service
// (fire, weapon change, scope; from the keyboard and mouse, a bot or a scripted session)
// into the same calls the HUD buttons make, in the order they were pressed. The HUD's
// buttons may call its Shoot, ChangeWeaponButton and ScopeButton too, which reach the
// weapon active at the moment of the press. One per level scene.
class PlayerControls : public ComponentOf<PlayerControls> {
public:
    static void Describe(Fields<PlayerControls>& f);

    // Empty: the first active one in the scene, looked up at the first press.
    Ref<WeaponSwitch> weaponSwitch;
    Ref<Scope> scope;

    // Fire on the active weapon: the one active child of the weapon holder with a Gun.
    void Shoot();
    void ChangeWeaponButton();
    void ScopeButton();

    // The weapon that fires now, or null.
    Gun* activeGun();

    void Update() override;

private:
    WeaponSwitch* holder();
    Scope* zoom();
};

} // namespace zt
