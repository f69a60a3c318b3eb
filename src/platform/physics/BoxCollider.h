#pragma once
#include "platform/physics/Collider.h"

namespace zt {

template <class T>
class Fields;

// A box centred on `center`, aligned with its object's axes.
class BoxCollider : public ColliderOf<BoxCollider> {
public:
    BoxCollider() : ColliderOf(ColliderKind::Box) {}
    BoxCollider(const BoxCollider& other) : ColliderOf(other), size(*this, other.size) {}

    // Edge lengths along the object's x, y and z axes, before the object's scale.
    PhysicsField<Vec3> size{*this, Vec3{1.0f}};

    // Scene fields: "isTrigger", "center", "size".
    static void Describe(Fields<BoxCollider>& f);
};

} // namespace zt
