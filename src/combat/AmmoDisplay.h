#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zt {

template <class T> class Fields;
class PlayerControls;
class Text;

// The in-level display of the weapon in hand: the cartridges left in its magazine (0 while
// a press has taken it below 0) and its name, from its row of the weapon table. Refreshed
// once every frame after the frame's updates, so a shot, a reload's end or a change of
// weapon shows in the frame it happened. Without a weapon in hand both labels are empty.
class AmmoDisplay : public ComponentOf<AmmoDisplay> {
public:
    static void Describe(Fields<AmmoDisplay>& f);

    Ref<Text> ammoLabel;   // "txtAmmo"
    Ref<Text> weaponLabel; // "txtWeapon"; may be absent
    // The player's controls, whose weapon in hand is shown. Empty: the scene's.
    Ref<PlayerControls> controls;

    void Refresh();

    void Start() override;

private:
    Routine RefreshEveryFrame();
};

} // namespace zt
