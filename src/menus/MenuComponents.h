#pragma once

namespace zt {
class ComponentRegistry;

// Declares the menu, level selection, shop and end-screen components to the scene-file
// registry under their class names.
void registerMenuComponents(ComponentRegistry& registry);
} // namespace zt
