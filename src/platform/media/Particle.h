#pragma once
#include <glm/vec4.hpp>

#include "platform/core/MathUtil.h"

namespace zt {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    glm::vec4 color{1.0f}; // r, g, b, a in 0..1
    float size = 0.1f;
    float age = 0.0f;      // seconds since it was emitted
    float lifetime = 1.0f; // it dies when its age reaches this
};

} // namespace zt
