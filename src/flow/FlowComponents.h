#pragma once

namespace zt {
class ComponentRegistry;

// Declares the game-flow components (router, score keeper, game state, display, scene
// utilities) to the scene-file registry under their class names.
void registerFlowComponents(ComponentRegistry& registry);
} // namespace zt
