#pragma once
#include "platform/core/MathUtil.h"

namespace zt {

// One convex piece of a collider's shape, already scaled, placed in the collider's frame
// (its object's origin and axes, without scale).
struct ShapePiece {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f}; // Box
    float radius = 0.5f;    // Sphere, Capsule
    float halfHeight = 0.0f; // Capsule: half the distance between the centres of its end caps
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
};

} // namespace zt
