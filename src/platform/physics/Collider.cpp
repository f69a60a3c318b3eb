/*
 * Ties a collider to its engine's PhysicsWorld: waking adds it, destruction removes it and field
 * writes are passed on, each step guarded by whether world_ is set.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zt {

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::CompareTag(const std::string& tag) const { return gameObject().CompareTag(tag); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

Vec3 Collider::worldCenter() const { return transform().TransformPoint(center); }

void Collider::Awake() {
    // A collider already in a world is not added twice, and one on a template object stays out.
    if (world_ || gameObject().isTemplate()) return;
    if (PhysicsWorld* w = engine().module<PhysicsWorld>()) w->add(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->remove(*this);
}

void Collider::physicsFieldChanged() {
    if (world_) world_->fieldChanged(*this);
}

} // namespace zt
