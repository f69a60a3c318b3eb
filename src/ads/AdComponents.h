#pragma once

namespace zt {
class ComponentRegistry;

// Declares the game's ad components (VideoAds, AdScript) to the scene-file registry.
void registerAdComponents(ComponentRegistry& registry);
} // namespace zt
