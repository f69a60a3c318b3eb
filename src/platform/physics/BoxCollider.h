#pragma once
#include "platform/physics/Collider.h"

namespace zt {

template <class T>
class Fields;

// A box centred on `center`, aligned with its object's axes.
class BoxCollider : public ColliderOf<BoxCollider> {
public:
    BoxCollider() : ColliderOf(ColliderKind::Box) {}

    // Edge lengths along the object's x, y and z axes, before the object's scale.
    Vec3 size{1.0f};

    // Scene fields: "isTrigger", "center", "size".
    static void Describe(Fields<BoxCollider>& f);
};

} // namespace zt
