#include "combat/PlayerControls.h"

#include "combat/Gun.h"
#include "combat/Scope.h"
#include "combat/WeaponSwitch.h"
#include "platform/app/Input.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void PlayerControls::Describe(Fields<PlayerControls>& f) {
    f.field("weaponSwitch", &PlayerControls::weaponSwitch)
        .field("scope", &PlayerControls::scope)
        .method("Shoot", &PlayerControls::Shoot)
        .method("ChangeWeaponButton", &PlayerControls::ChangeWeaponButton)
        .method("ScopeButton", &PlayerControls::ScopeButton);
}

WeaponSwitch* PlayerControls::holder() {
    // Looked up only when a press needs it, so a scene without a holder costs nothing.
    if (!weaponSwitch) weaponSwitch = engine().FindObjectOfType<WeaponSwitch>();
    return weaponSwitch.get();
}

Scope* PlayerControls::zoom() {
    if (!scope) scope = engine().FindObjectOfType<Scope>();
    return scope.get();
}

Gun* PlayerControls::activeGun() {
    WeaponSwitch* ws = holder();
    if (!ws) return nullptr;
    for (GameObject* weapon : ws->weapons()) {
        if (!weapon->activeInHierarchy()) continue;
        if (Gun* gun = weapon->GetComponent<Gun>(); gun && gun->enabled) return gun;
    }
    return nullptr;
}

void PlayerControls::Shoot() {
    if (Gun* gun = activeGun()) gun->Shoot();
}

void PlayerControls::ChangeWeaponButton() {
    if (WeaponSwitch* ws = holder(); ws && ws->isActiveAndEnabled()) ws->ChangeWeaponButton();
}

void PlayerControls::ScopeButton() {
    if (Scope* s = zoom(); s && s->isActiveAndEnabled()) s->ScopeButton();
}

void PlayerControls::Update() {
    Input* input = engine().module<Input>();
    if (!input) return;
    // A copy: a call below may press nothing, but it must not see the list change under it.
    const std::vector<Input::Action> presses = input->presses();
    for (Input::Action action : presses) {
        switch (action) {
        case Input::Action::Fire:
            Shoot();
            break;
        case Input::Action::ChangeWeapon:
            ChangeWeaponButton();
            break;
        case Input::Action::Scope:
            ScopeButton();
            break;
        case Input::Action::Pause:
            break; // the display's pause button serves pausing
        }
    }
}

} // namespace zt
