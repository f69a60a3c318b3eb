#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zt {

// The six planes of what a camera sees, taken from its view-projection matrix (each
// plane's normal points inward), for keeping only the scenery in view.
class Frustum {
public:
    static Frustum of(const glm::mat4& viewProj);

    // Whether any of the box from `min` to `max` may be in view: false only when the whole
    // box is behind one plane. (A box just outside a corner can still pass, which costs a
    // few triangles the clipper drops, never a missing one.)
    bool overlaps(const glm::vec3& min, const glm::vec3& max) const;

private:
    std::array<glm::vec4, 6> planes_{};
};

} // namespace zt
