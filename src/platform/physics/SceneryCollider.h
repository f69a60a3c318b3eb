#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace zt {

template <class T>
class Fields;

// The collision shape of a piece of scenery (a building, a street with its kerbs): a set of
// boxes placed in the object's own axes, hit and reported as one collider. It is static like
// any collider without a Rigidbody; under a Rigidbody (a train) it moves with the body.
class SceneryCollider : public ColliderOf<SceneryCollider> {
public:
    struct Box {
        Vec3 center{0.0f};            // in the object's axes, added to the collider's `center`
        Vec3 size{1.0f};              // edge lengths before the object's scale
        Quat rotation = identityRotation(); // turns the box about its own centre
        bool operator==(const Box& other) const;
    };

    SceneryCollider() : ColliderOf(ColliderKind::Scenery) {}
    SceneryCollider(const SceneryCollider& other) : ColliderOf(other), boxes(*this) { boxes = other.boxes; }

    // No box, no shape: the collider is then in no query and no contact.
    PhysicsList<Box> boxes{*this};

    // Scene fields: "isTrigger", "center", and "boxes", a list of
    // {"center": [x, y, z], "size": [x, y, z], "rotation": [x, y, z]} (rotation in Euler
    // degrees; centre and rotation may be left out).
    static void Describe(Fields<SceneryCollider>& f);
};

} // namespace zt
