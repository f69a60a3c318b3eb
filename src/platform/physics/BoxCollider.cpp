/*
 * Ties scene field names to the box's members; the trigger flag and centre are inherited, size its
 * own.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsFieldReader.h"

namespace zt {

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.field<PhysicsField<bool>>("isTrigger", &BoxCollider::isTrigger)
        .field<PhysicsField<Vec3>>("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

} // namespace zt
