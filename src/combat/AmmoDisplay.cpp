/*
 * Start launches a routine that calls Refresh and then waits for the next frame, without end.
 * Refresh asks the player's controls for the active gun and passes the texts for both labels to
 * show. That helper skips an absent label and writes only when the text differs.
 */
#include "combat/AmmoDisplay.h"

#include <string>

#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "game/WeaponRows.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/ui/Text.h"

namespace zt {

namespace {
void show(Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}
} // namespace

void AmmoDisplay::Describe(Fields<AmmoDisplay>& f) {
    f.field("ammoLabel", &AmmoDisplay::ammoLabel)
        .field("weaponLabel", &AmmoDisplay::weaponLabel)
        .field("controls", &AmmoDisplay::controls)
        .method("Refresh", &AmmoDisplay::Refresh);
}

void AmmoDisplay::Start() { StartRoutine(RefreshEveryFrame()); }

void AmmoDisplay::Refresh() {
    // The search repeats at each refresh until controls are found; the found reference is then
    // kept.
    if (!controls) controls = engine().FindObjectOfType<PlayerControls>();
    PlayerControls* hands = controls.get();
    const Gun* gun = hands ? hands->activeGun() : nullptr;
    if (!gun) {
        show(ammoLabel.get(), "");
        show(weaponLabel.get(), "");
        return;
    }
    show(ammoLabel.get(), std::to_string(gun->roundsShown()));
    // A tag without a row blanks the name, while the count above still shows.
    const WeaponRow* row = WeaponRows::row(gun->gameObject().tag());
    show(weaponLabel.get(), row ? row->caption : "");
}

Routine AmmoDisplay::RefreshEveryFrame() {
    for (;;) {
        Refresh();
        co_await NextFrame{};
    }
}

} // namespace zt
