/*
 * Scales the turn by frame time: a 0.05 s frame turns the object -1 degree.
 */
#include "combat/RotateWeapon.h"

#include "platform/core/Engine.h"

namespace zt {

namespace {
constexpr float kDegreesPerSecond = -20.0f;
}

void RotateWeapon::Update() { transform().Rotate(Vec3{0.0f, kDegreesPerSecond * engine().time().deltaTime(), 0.0f}); }

} // namespace zt
