#pragma once

namespace zt {
class ComponentRegistry;

// Declares the combat components (weapons, targets, weapon selection and scope, shot
// effects, the player's controls) to the scene-file registry under their class names.
void registerCombatComponents(ComponentRegistry& registry);
} // namespace zt
