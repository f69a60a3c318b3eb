/*
 * Binds a ball's scene fields; isTrigger and center are inherited, so their field types are
 * spelled out.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/PhysicsFieldReader.h"

namespace zt {

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.field<PhysicsField<bool>>("isTrigger", &SphereCollider::isTrigger)
        .field<PhysicsField<Vec3>>("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}

} // namespace zt
