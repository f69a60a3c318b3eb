#include "client/render/Frustum.h"

#include <cmath>

namespace zt {

Frustum Frustum::of(const glm::mat4& m) {
    // A point p is in view when -w <= x, y, z <= w of m * p: each side is a row sum.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    return f;
}

bool Frustum::overlaps(const glm::vec3& min, const glm::vec3& max) const {
    for (const glm::vec4& p : planes_) {
        // The box's corner furthest along the plane's normal.
        const glm::vec3 far(p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y, p.z >= 0.0f ? max.z : min.z);
        const float d = p.x * far.x + p.y * far.y + p.z * far.z + p.w;
        if (d < 0.0f) return false;
    }
    return true;
}

} // namespace zt
