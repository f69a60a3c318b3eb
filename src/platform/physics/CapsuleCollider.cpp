#include "platform/physics/CapsuleCollider.h"

#include "platform/data/Fields.h"

namespace zt {

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.field<bool>("isTrigger", &CapsuleCollider::isTrigger)
        .field<Vec3>("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

} // namespace zt
