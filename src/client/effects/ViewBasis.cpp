#include "client/effects/ViewBasis.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/Camera.h"
#include "platform/core/Transform.h"

namespace zt {

ViewBasis::ViewBasis(const Camera& camera) {
    const Transform& t = camera.transform();
    const Vec3 p = t.position();
    position_ = isFinite(p) ? p : Vec3{0.0f};
    rotation_ = safeRotation(t.rotation());
    right_ = rotation_ * kRight;
    up_ = rotation_ * kUp;
    forward_ = rotation_ * kForward;
}

Quat ViewBasis::safeRotation(const Quat& q) {
    if (!isFinite(q)) return identityRotation();
    const float length = glm::length(q);
    if (!(length > 1.0e-6f) || !std::isfinite(length)) return identityRotation();
    return q / length;
}

glm::mat4 ViewBasis::billboard(const Vec3& centre, float width, float height, float rollDegrees) const {
    const float roll = glm::radians(rollDegrees);
    const float c = std::cos(roll), s = std::sin(roll);
    // The quad's x and y axes are the camera's right and up turned in the view plane; its
    // z (the quad faces -z) is the camera's forward, so the face looks back at the eye.
    const Vec3 x = right_ * c + up_ * s;
    const Vec3 y = up_ * c - right_ * s;
    glm::mat4 m{1.0f};
    m[0] = glm::vec4(x * width, 0.0f);
    m[1] = glm::vec4(y * height, 0.0f);
    m[2] = glm::vec4(forward_, 0.0f);
    m[3] = glm::vec4(centre, 1.0f);
    return m;
}

bool ViewBasis::finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

void ViewBasis::push(std::vector<DrawItem>& out, const DrawItem& item) {
    if (!finite(item.model)) return;
    const glm::mat3 axes{item.model};
    // Flat shapes (quads, decals) have a zero third axis by design; a shape flat in two
    // directions draws nothing and only costs a draw call.
    int spanned = 0;
    for (int c = 0; c < 3; ++c) {
        if (glm::dot(axes[c], axes[c]) > 1.0e-12f) ++spanned;
    }
    if (spanned < 2) return;
    out.push_back(item);
}

} // namespace zt
