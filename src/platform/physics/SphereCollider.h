#pragma once
#include "platform/physics/Collider.h"

namespace zt {

template <class T>
class Fields;

// A ball centred on `center`. Under a non-uniform scale the largest axis scale applies.
class SphereCollider : public ColliderOf<SphereCollider> {
public:
    SphereCollider() : ColliderOf(ColliderKind::Sphere) {}
    SphereCollider(const SphereCollider& other) : ColliderOf(other), radius(*this, other.radius) {}

    PhysicsField<float> radius{*this, 0.5f};

    // Scene fields: "isTrigger", "center", "radius".
    static void Describe(Fields<SphereCollider>& f);
};

} // namespace zt
