#pragma once
#include "platform/core/Component.h"

namespace zt {

// Turns its object about its own up axis at 20 degrees a second of game time, in the
// negative sense, as a weapon on display; it stands still while the game is paused.
class RotateWeapon : public ComponentOf<RotateWeapon> {
public:
    void Update() override;
};

} // namespace zt
