#include "platform/physics/BoxCollider.h"

#include "platform/data/Fields.h"

namespace zt {

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.field<bool>("isTrigger", &BoxCollider::isTrigger)
        .field<Vec3>("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

} // namespace zt
