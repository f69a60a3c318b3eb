#pragma once

namespace zt {
class ComponentRegistry;

// Declares the actors and vehicles (zombie and human steering, vans, the train and the
// small movers) to the scene-file registry under their class names.
void registerActorComponents(ComponentRegistry& registry);
} // namespace zt
