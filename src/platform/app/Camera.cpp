/*
 * Converts between world points, viewport points and rays for a perspective view.
 * ViewportToWorldPoint scales the view's half height and half width by depth, and
 * WorldToViewportPoint divides by them again; both use the checked field of view and aspect, which
 * keeps them inverse to each other. Screen pixels become viewport points first, and a viewport ray
 * is built from two converted points.
 */
#include "platform/app/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace zt {
namespace {

constexpr float kDefaultFov = 60.0f;
constexpr float kDefaultAspect = 16.0f / 9.0f;
constexpr float kMinDepth = 1e-6f;
constexpr float kFarOutside = 1e9f;

Status readPositive(float& out, const Json& j, FieldContext& ctx) {
    float v = 0.0f;
    if (Status s = FieldReader<float>::read(v, j, ctx); !s.ok()) return s;
    // The negated test turns NaN away too, and out keeps its old value on failure.
    if (!(v > 0.0f)) return ctx.error("must be above 0");
    out = v;
    return Status::Ok();
}

float outside(float v) { return std::isnan(v) ? v : std::clamp(v, -kFarOutside, kFarOutside); }

} // namespace

void Camera::Describe(Fields<Camera>& f) {
    f.custom("fieldOfView",
             [](Camera& c, const Json& j, FieldContext& ctx) {
                 float v = 0.0f;
                 if (Status s = FieldReader<float>::read(v, j, ctx); !s.ok()) return s;
                 if (!(v > 0.0f && v < 180.0f)) return ctx.error("a field of view is between 0 and 180 degrees");
                 c.fieldOfView = v;
                 return Status::Ok();
             },
             [](const Camera& c) { return static_cast<double>(c.fieldOfView); })
        .custom("nearClipPlane",
                [](Camera& c, const Json& j, FieldContext& ctx) { return readPositive(c.nearClipPlane, j, ctx); })
        .custom("farClipPlane",
                [](Camera& c, const Json& j, FieldContext& ctx) { return readPositive(c.farClipPlane, j, ctx); });
}

float Camera::projectionFieldOfView() const {
    if (std::isnan(fieldOfView)) return kDefaultFov;
    // Staying under 180 keeps the half angle below 90 degrees, where the tangent has no finite
    // value.
    return std::clamp(fieldOfView, 0.01f, 179.0f);
}

float Camera::projectionAspect() const { return (std::isfinite(aspect) && aspect > 0.0f) ? aspect : kDefaultAspect; }

Vec3 Camera::forward() const { return transform().forward(); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = transform();
    const Quat r = t.rotation();
    // At 60 degrees and depth 10 the half height is 10 * tan(30), about 5.77, and at 16:9 the half
    // width is about 10.26; viewport y = 1 then lies 5.77 above the axis.
    const float halfHeight = std::tan(glm::radians(projectionFieldOfView()) * 0.5f) * viewport.z;
    const float halfWidth = halfHeight * projectionAspect();
    const float x = (viewport.x * 2.0f - 1.0f) * halfWidth;
    const float y = (viewport.y * 2.0f - 1.0f) * halfHeight;
    return t.position() + r * Vec3{x, y, viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    float depth = local.z;
    // Depths near 0 are pushed out to 1e-6 with their sign kept, 0 counting as ahead, so nothing
    // below divides by 0.
    if (depth >= 0.0f && depth < kMinDepth) depth = kMinDepth;
    if (depth < 0.0f && depth > -kMinDepth) depth = -kMinDepth;
    const float tanHalf = std::tan(glm::radians(projectionFieldOfView()) * 0.5f);
    const float x = 0.5f + local.x / (2.0f * depth * tanHalf * projectionAspect());
    const float y = 0.5f + local.y / (2.0f * depth * tanHalf);
    // The depth goes out unadjusted, so a negative z still tells that the point is behind the
    // camera.
    return Vec3{outside(x), outside(y), local.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    // An unusable near plane puts the ray's origin at the camera itself.
    const float nearDepth = std::isfinite(nearClipPlane) && nearClipPlane > 0.0f ? nearClipPlane : 0.0f;
    const Vec3 origin = ViewportToWorldPoint(Vec3{viewport.x, viewport.y, nearDepth});
    // The point at depth 1 is never at the camera's position, so the direction has length.
    const Vec3 through = ViewportToWorldPoint(Vec3{viewport.x, viewport.y, 1.0f}) - transform().position();
    const float length = glm::length(through);
    Ray ray;
    ray.origin = origin;
    ray.direction = (std::isfinite(length) && length > 0.0f) ? through / length : forward();
    return ray;
}

Ray Camera::ScreenPointToRay(Vec2 screenPixel, Vec2 screenSize) const {
    // A zero, negative or NaN size becomes 1, so the division below has a usable divisor.
    const float w = screenSize.x > 0.0f ? screenSize.x : 1.0f;
    const float h = screenSize.y > 0.0f ? screenSize.y : 1.0f;
    // Pixel y runs down and viewport y up: (200, 150) on an 800 by 600 screen becomes (0.25,
    // 0.75).
    return ViewportPointToRay(Vec3{screenPixel.x / w, 1.0f - screenPixel.y / h, 0.0f});
}

Camera* Camera::main(const Engine& engine) {
    for (GameObject* o : engine.FindGameObjectsWithTag(kMainCameraTag)) {
        // A tagged object whose cameras are all off does not end the search.
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

} // namespace zt
