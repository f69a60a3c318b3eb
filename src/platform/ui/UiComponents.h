#pragma once

namespace zt {

class ComponentRegistry;

// Declares the interface components to the scene-file registry: "Canvas", "RectLayout",
// "Text", "Button", "Slider", "Image" and "SpriteRenderer".
void registerUiComponents(ComponentRegistry& registry);

} // namespace zt
