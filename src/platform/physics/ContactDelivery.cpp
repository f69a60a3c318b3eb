#include "platform/physics/ContactDelivery.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"

namespace zt::physics_detail {

namespace {

// The components of an object as they are now: handlers may add or destroy components.
std::vector<Component*> receivers(const GameObject& o) {
    std::vector<Component*> out;
    out.reserve(o.components().size());
    for (const auto& c : o.components()) out.push_back(c.get());
    return out;
}

} // namespace

void deliverTrigger(Collider& self, Collider& other) {
    // The collider's own object hears it, and so does its body's object when that is another.
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        for (Component* c : receivers(*o)) {
            if (!takesPart(self) || !takesPart(other)) return;
            if (!c->isDestroyed() && c->isActiveAndEnabled()) c->OnTriggerEnter(other);
        }
    }
}

void deliverCollision(Collider& self, Collider& other, const Vec3& point, const Vec3& normalTowardSelf,
                      const Vec3& selfVelocity, const Vec3& otherVelocity) {
    Rigidbody* selfBody = self.attachedRigidbody();
    GameObject& receiver = selfBody ? selfBody->gameObject() : self.gameObject();
    for (Component* c : receivers(receiver)) {
        if (!takesPart(self) || !takesPart(other)) return;
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        // Built for each call: an earlier handler may have taken the other's body away.
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
        collision.thisCollider = &self;
        collision.point = point;
        collision.normal = normalTowardSelf;
        collision.relativeVelocity = otherVelocity - selfVelocity;
        c->OnCollisionEnter(collision);
    }
}

} // namespace zt::physics_detail
