#pragma once
#include "platform/core/MathUtil.h"

namespace zt {

class Collider;
class GameObject;
class Rigidbody;

// Where a ray met a solid collider. The pointers are valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    // The body the collider is part of; null for static scenery.
    Rigidbody* rigidbody = nullptr;
    // The rigid body's object, else the collider's own object: whose Target takes the shot.
    GameObject* body = nullptr;
    Vec3 point{0.0f};
    // Unit surface normal at the point, facing the ray's origin side.
    Vec3 normal{0.0f};
    // From the ray's origin to the point.
    float distance = 0.0f;
};

} // namespace zt
