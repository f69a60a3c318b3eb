/*
 * Ties each combat component type to the text name that scene data uses for it, in a single
 * function that fills the registry it is given.
 */
#include "combat/CombatComponents.h"

#include "combat/AmmoDisplay.h"
#include "combat/Barril.h"
#include "combat/DestroyHole.h"
#include "combat/Gun.h"
#include "combat/MoveBullet.h"
#include "combat/MuzzleFlash.h"
#include "combat/PlayerControls.h"
#include "combat/RayViewer.h"
#include "combat/RotateWeapon.h"
#include "combat/Scope.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

// The strings are separate from the C++ names: renaming a class does not change its key, and
// changing a key breaks scene files that use the old one.
void registerCombatComponents(ComponentRegistry& r) {
    r.add<Gun>("Gun");
    r.add<Target>("Target");
    r.add<Barril>("Barril");
    r.add<WeaponSwitch>("WeaponSwitch");
    r.add<Scope>("Scope");
    r.add<MuzzleFlash>("MuzzleFlash");
    r.add<MoveBullet>("MoveBullet");
    r.add<RayViewer>("RayViewer");
    r.add<RotateWeapon>("RotateWeapon");
    r.add<DestroyHole>("DestroyHole");
    r.add<PlayerControls>("PlayerControls");
    r.add<AmmoDisplay>("AmmoDisplay");
}

} // namespace zt
