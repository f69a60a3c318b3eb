#pragma once

namespace zt {
class ComponentRegistry;

// Declares every game component to the scene-file registry, so scenes can carry them.
void registerGameComponents(ComponentRegistry& registry);
} // namespace zt
