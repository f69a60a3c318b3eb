/*
 * Ties the capsule's four scene field names to its members, so radius and height are described
 * beside the trigger flag and centre.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/PhysicsFieldReader.h"

namespace zt {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.field<PhysicsField<bool>>("isTrigger", &CapsuleCollider::isTrigger)
        .field<PhysicsField<Vec3>>("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

} // namespace zt
