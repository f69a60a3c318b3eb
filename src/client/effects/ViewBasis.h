#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "client/DrawItem.h"
#include "platform/core/MathUtil.h"

namespace zt {

class Camera;

// The main camera's place and axes as the effects see them, always finite: a camera with
// a broken rotation (zero or NaN quaternion) is taken as unrotated, so every billboard
// built from it stays a proper matrix.
class ViewBasis {
public:
    ViewBasis() = default;
    explicit ViewBasis(const Camera& camera);

    const Vec3& position() const { return position_; }
    const Quat& rotation() const { return rotation_; }
    const Vec3& right() const { return right_; }
    const Vec3& up() const { return up_; }
    const Vec3& forward() const { return forward_; }

    // A quad turned to face the camera (screen-aligned: its axes are the camera's), centred
    // on `centre`, `width` along the camera's right and `height` along its up axis, turned
    // by `rollDegrees` in the view plane.
    glm::mat4 billboard(const Vec3& centre, float width, float height, float rollDegrees = 0.0f) const;

    // A unit rotation from any quaternion: normalised, or identity when it cannot be.
    static Quat safeRotation(const Quat& q);
    static bool finite(const glm::mat4& m);
    // Appends the item only when its matrix is finite and not flat in every direction, so
    // no NaN or degenerate shape reaches the renderer whatever the scene holds.
    static void push(std::vector<DrawItem>& out, const DrawItem& item);

private:
    Vec3 position_{0.0f};
    Quat rotation_ = identityRotation();
    Vec3 right_ = kRight;
    Vec3 up_ = kUp;
    Vec3 forward_ = kForward;
};

} // namespace zt
