/*
 * Carries motion and forces between game code and the physics world. The setters and AddForce
 * first try to join the world through world(), while the getters only read, falling back on the
 * velocities kept here when there is no world. Field changes and removal reach the world through
 * world_, and do nothing while it is null.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsFieldReader.h"
#include "platform/physics/PhysicsWorld.h"

namespace zt {

// Binds each field to the new body rather than to `other`. World, record and velocities keep their
// defaults, so a copy starts at rest and outside any world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf(other), PhysicsFieldOwner(), mass(*this, other.mass), isKinematic(*this, other.isKinematic),
      useGravity(*this, other.useGravity), freezeRotation(*this, other.freezeRotation) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->remove(*this);
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::Awake() { world(); }

void Rigidbody::OnDestroy() {
    if (world_) world_->remove(*this);
}

void Rigidbody::physicsFieldChanged() {
    if (world_) world_->fieldChanged(*this);
}

// Returns world_ rather than the engine's module, so callers get null for a destroyed body or a
// template that never joined.
PhysicsWorld* Rigidbody::world() {
    if (!world_ && !isDestroyed() && !gameObject().isTemplate()) {
        if (PhysicsWorld* w = engine().module<PhysicsWorld>()) w->add(*this);
    }
    return world_;
}

Vec3 Rigidbody::velocity() const {
    if (isKinematic) return Vec3{0.0f};
    return world_ ? world_->velocity(*this) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (isKinematic || !isFinite(v)) return;
    if (PhysicsWorld* w = world()) w->setVelocity(*this, v);
    else velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    if (isKinematic || freezeRotation) return Vec3{0.0f};
    return world_ ? world_->angularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (isKinematic || freezeRotation || !isFinite(w)) return;
    if (PhysicsWorld* pw = world()) pw->setAngularVelocity(*this, w);
    else angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic || !isFinite(force)) return;
    if (PhysicsWorld* w = world()) {
        w->addForce(*this, force, mode);
        return;
    }
    // No world steps this body: only the changes of velocity that happen at once apply.
    const float raw = mass;
    // A NaN or infinite mass also counts as 0.001, which keeps the division finite: an impulse of
    // 10 on a mass of 2 adds 5 m/s.
    const float m = std::isfinite(raw) && raw > 0.001f ? raw : 0.001f;
    if (mode == ForceMode::Impulse) velocity_ += force / m;
    else if (mode == ForceMode::VelocityChange) velocity_ += force;
}

void Rigidbody::AddExplosionForce(float power, const Vec3& centre, float radius, float upwardsModifier) {
    if (!std::isfinite(power) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) || !isFinite(centre)) return;
    if (!(radius > 0.0f)) return;
    const Vec3 position = transform().position();
    const float distance = glm::length(position - centre);
    // Written as a negation so that a NaN distance also ends here.
    if (!(distance < radius)) return;
    // Lowering this point tilts the push upwards without changing its strength, which uses the
    // distance from the real centre. With power 100, radius 10 and distance 4 the impulse is 100 *
    // (1 - 0.4) = 60.
    const Vec3 pushFrom = centre - kUp * upwardsModifier;
    const Vec3 away = position - pushFrom;
    const float length = glm::length(away);
    const Vec3 direction = length > 1.0e-6f ? away / length : kUp;
    AddForce(direction * (power * (1.0f - distance / radius)), ForceMode::Impulse);
}

} // namespace zt
