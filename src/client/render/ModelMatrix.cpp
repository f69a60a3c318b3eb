/*
 * Multiplies translation, rotation and scale into one matrix, then climbs the parent chain,
 * putting each parent's matrix on the left.
 */
#include "client/render/ModelMatrix.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace zt {

glm::mat4 ModelMatrix::local(const Transform& t) {
    // A point is scaled first, then rotated, then moved.
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
}

glm::mat4 ModelMatrix::of(const Transform& t) {
    glm::mat4 m = local(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) m = local(*p) * m;
    return m;
}

} // namespace zt
