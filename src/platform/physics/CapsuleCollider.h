#pragma once
#include "platform/physics/Collider.h"

namespace zt {

template <class T>
class Fields;

// A capsule standing along its object's y axis, centred on `center`: a zombie or a human.
// A height of twice the radius or less makes it a ball.
class CapsuleCollider : public ColliderOf<CapsuleCollider> {
public:
    CapsuleCollider() : ColliderOf(ColliderKind::Capsule) {}
    CapsuleCollider(const CapsuleCollider& other) : ColliderOf(other), radius(*this, other.radius), height(*this, other.height) {}

    // Scaled by the larger of the object's x and z scales.
    PhysicsField<float> radius{*this, 0.5f};
    // Total height, end cap to end cap; scaled by the object's y scale.
    PhysicsField<float> height{*this, 2.0f};

    // Scene fields: "isTrigger", "center", "radius", "height".
    static void Describe(Fields<CapsuleCollider>& f);
};

} // namespace zt
