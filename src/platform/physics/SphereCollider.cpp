#include "platform/physics/SphereCollider.h"

#include "platform/data/Fields.h"

namespace zt {

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.field<bool>("isTrigger", &SphereCollider::isTrigger)
        .field<Vec3>("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}

} // namespace zt
