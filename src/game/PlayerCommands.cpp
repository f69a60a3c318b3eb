/*
 * Turns each request into Input presses; choosing a weapon reads the holder's current selection to
 * work out how many forward changes reach the wanted one.
 */
#include "game/PlayerCommands.h"

#include "combat/PlayerControls.h"
#include "combat/WeaponSwitch.h"
#include "platform/app/Input.h"
#include "platform/core/Engine.h"

namespace zt {

namespace {

void press(Engine& engine, Input::Action action) {
    if (Input* input = engine.module<Input>()) input->press(action);
}

// The holder the level's controls change weapons on, while it can change them.
const WeaponSwitch* weaponHolder(const Engine& engine) {
    const PlayerControls* controls = engine.FirstOfType<PlayerControls>();
    if (!controls) return nullptr;
    const WeaponSwitch* ws = controls->weaponSwitch ? controls->weaponSwitch.get() : engine.FirstOfType<WeaponSwitch>();
    return ws && ws->isActiveAndEnabled() ? ws : nullptr;
}

} // namespace

void PlayerCommands::fire() { press(engine_, Input::Action::Fire); }
void PlayerCommands::changeWeapon() { press(engine_, Input::Action::ChangeWeapon); }
void PlayerCommands::scope() { press(engine_, Input::Action::Scope); }
void PlayerCommands::pause() { press(engine_, Input::Action::Pause); }

void PlayerCommands::changeWeapon(int presses) {
    for (int i = 0; i < presses; ++i) changeWeapon();
}

void PlayerCommands::selectWeapon(int index) {
    const WeaponSwitch* ws = weaponHolder(engine_);
    if (!ws) return;
    const int count = static_cast<int>(ws->weapons().size());
    // This also stops an empty holder, whose count of 0 would break the remainder below.
    if (index < 0 || index >= count) return;
    // Adding count lifts a negative remainder: with 4 weapons, from 3 to 1, -2 becomes 2 presses;
    // the weapon already selected takes 0.
    changeWeapon(((index - ws->selectedWeapon) % count + count) % count);
}

void PlayerCommands::previousWeapon() {
    // An empty holder gives -1, for which the loop presses nothing.
    if (const WeaponSwitch* ws = weaponHolder(engine_)) changeWeapon(static_cast<int>(ws->weapons().size()) - 1);
}

} // namespace zt
