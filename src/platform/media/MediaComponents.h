#pragma once

namespace zt {
class ComponentRegistry;

// Declares Animator, AudioSource and ParticleSystem to the scene-file registry.
void registerMediaComponents(ComponentRegistry& registry);
} // namespace zt
