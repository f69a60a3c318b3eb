#include "client/effects/ViewCentre.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "client/effects/ViewBasis.h"
#include "platform/app/Camera.h"

namespace zt {

// The renderer's projection of the eye's space uses the same field of view.
ViewCentre::ViewCentre(const Camera& camera)
    : unit_(2.0f * kDepth * std::tan(glm::radians(camera.projectionFieldOfView()) * 0.5f)) {}

DrawItem ViewCentre::bar(glm::vec2 at, float length, float thickness, float degrees, const Color& color) const {
    static const ViewBasis eye; // the eye's own axes: quads face back at it
    DrawItem item;
    item.shape = Primitive::Quad;
    item.lit = false;
    item.blend = true;
    item.color = color;
    item.model = eye.billboard(Vec3{at.x * unit_, at.y * unit_, kDepth}, length * unit_, thickness * unit_, degrees);
    return item;
}

} // namespace zt
