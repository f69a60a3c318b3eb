#pragma once

namespace zt {

class ComponentRegistry;

// Declares the app-service components to the scene-file registry: "Camera". (The path
// components have registerPathComponents.)
void registerAppComponents(ComponentRegistry& registry);

} // namespace zt
