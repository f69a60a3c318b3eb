#pragma once
#include "platform/app/Ray.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/data/Fields.h"

namespace zt {

class Engine;

// A perspective view from its object's transform, looking along the object's forward
// axis with its up axis up.
//
// Viewport points: x and y from 0 to 1 across the view, (0, 0) its bottom-left corner and
// (1, 1) its top-right one; z is the depth along forward from the camera's position, so
// (0.5, 0.5, 0) is the camera's own position and (0.5, 0.5, d) the point d ahead of it.
// Screen points are pixels with (0, 0) at the top-left corner, y downwards.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    static void Describe(Fields<Camera>& f);

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Width over height of the view; the client sets it from its window.
    float aspect = 16.0f / 9.0f;

    Vec3 forward() const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // The inverse of ViewportToWorldPoint. A point in the camera's own plane (depth 0)
    // off its axis lies at no finite viewport point; it is given far outside 0..1.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // From the near plane through a viewport point (its z is not used).
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec2 screenPixel, Vec2 screenSize) const;

    // The values the projection uses: the field of view held within 0.01..179 degrees
    // (NaN as 60), the aspect above 0 (else 16:9), so code that writes a field of view of
    // 0 gets a very narrow view instead of NaN.
    float projectionFieldOfView() const;
    float projectionAspect() const;

    // The first camera, by creation order of its object, that is active and enabled and
    // whose object is tagged "MainCamera"; null when there is none.
    static Camera* main(const Engine& engine);
};

} // namespace zt
