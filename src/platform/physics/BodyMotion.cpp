// Velocities and forces of bodies, for Rigidbody: Bullet's when the body is in it, kept aside when not.
#include "platform/physics/PhysicsWorldImpl.h"

namespace zt {

using namespace physics_detail;

namespace {
// Tells whether Bullet holds the live velocity. The kinematic flag here is the one the body was
// last built with; the callers check the component's present one themselves.
bool dynamicInWorld(const BodyRecord& b) { return b.inWorld && !b.params.kinematic; }
} // namespace

Vec3 PhysicsWorld::velocity(const Rigidbody& rb) const {
    const BodyRecord& b = *rb.record_;
    if (rb.isKinematic) return Vec3{0.0f};
    return dynamicInWorld(b) ? toVec(b.body->getLinearVelocity()) : b.velocity;
}

void PhysicsWorld::setVelocity(const Rigidbody& rb, const Vec3& v) {
    BodyRecord& b = *rb.record_;
    if (rb.isKinematic || !isFinite(v)) return;
    if (dynamicInWorld(b)) {
        b.body->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so it is woken for the new velocity to take
        // effect.
        b.body->activate(true);
    } else {
        // Kept here until rebuildBody hands it to the new Bullet body.
        b.velocity = v;
    }
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& rb) const {
    const BodyRecord& b = *rb.record_;
    if (rb.isKinematic || rb.freezeRotation) return Vec3{0.0f};
    return dynamicInWorld(b) ? toVec(b.body->getAngularVelocity()) : b.angularVelocity;
}

void PhysicsWorld::setAngularVelocity(const Rigidbody& rb, const Vec3& w) {
    BodyRecord& b = *rb.record_;
    if (rb.isKinematic || rb.freezeRotation || !isFinite(w)) return;
    if (dynamicInWorld(b)) {
        b.body->setAngularVelocity(toBt(w));
        b.body->activate(true);
    } else {
        b.angularVelocity = w;
    }
}

void PhysicsWorld::addForce(const Rigidbody& rb, const Vec3& f, ForceMode mode) {
    BodyRecord& b = *rb.record_;
    if (rb.isKinematic || !isFinite(f)) return;
    // Outside the world the stored params may date from an earlier build, so the mass is worked
    // out afresh from the component.
    const float mass = dynamicInWorld(b) ? b.params.mass : BodyParams::of(rb).mass;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        const Vec3 force = mode == ForceMode::Force ? f : f * mass;
        // A finite f can still overflow once multiplied by the mass.
        if (!isFinite(force)) return;
        if (dynamicInWorld(b)) {
            b.body->applyCentralForce(toBt(force));
            b.body->activate(true);
        } else {
            // Forces add up here, and rebuildBody applies the sum once the body joins the world.
            b.force += force;
        }
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // An impulse of 10 on a mass of 4 changes the velocity by 2.5; a VelocityChange of 10 adds
        // 10 whatever the mass.
        const Vec3 change = mode == ForceMode::Impulse ? f / mass : f;
        if (!isFinite(change)) return;
        if (dynamicInWorld(b)) {
            b.body->setLinearVelocity(b.body->getLinearVelocity() + toBt(change));
            b.body->activate(true);
        } else {
            b.velocity += change;
        }
        break;
    }
    }
}

// Cast to the base class before becoming void*, so that the receiver can cast it back to
// btCollisionWorld*.
void* PhysicsWorld::nativeCollisionWorld() { return static_cast<btCollisionWorld*>(&impl_->world); }

} // namespace zt
