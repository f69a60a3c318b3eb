#pragma once
#include <glm/vec2.hpp>

#include "platform/core/MathUtil.h"

namespace zt {

using Vec2 = glm::vec2;

// A half-line: from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction = kForward;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace zt
