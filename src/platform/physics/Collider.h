#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/PhysicsField.h"

namespace zt {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
}

enum class ColliderKind { Box, Sphere, Capsule, Scenery };

// Base of every shape the physics world knows. A collider belongs to the nearest Rigidbody
// on its own object or on a parent (one compound body, so a zombie's head on a child object
// is hit as the zombie); with no Rigidbody above it, it is static scenery.
//
// A trigger stops nothing: it reports overlaps (OnTriggerEnter) and rays pass through it.
// Colliders join their engine's PhysicsWorld on Awake and leave it when destroyed; while
// their object is inactive, or the collider is disabled, they are out of every query and
// contact. Field changes (size, trigger flag, centre) are picked up at the next query or step.
class Collider : public Component, public PhysicsFieldOwner {
public:
    ~Collider() override;

    PhysicsField<bool> isTrigger{*this, false};
    // Offset of the shape from the object's origin, in the object's own axes; the object's
    // scale applies to it as to the shape.
    PhysicsField<Vec3> center{*this, Vec3{0.0f}};

    ColliderKind kind() const { return kind_; }
    // A collider's tag is the tag of its own object (not of its body's object).
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    // The body this collider is part of: the nearest Rigidbody on its own object or a parent.
    Rigidbody* attachedRigidbody() const;
    // The shape's centre in world space (where a camera aims to look at it).
    Vec3 worldCenter() const;

    void Awake() override;
    void OnDestroy() override;
    void physicsFieldChanged() override;

protected:
    explicit Collider(ColliderKind kind) : kind_(kind) {}
    // A copy carries the field values; it joins a world when it wakes.
    Collider(const Collider& other)
        : Component(other), PhysicsFieldOwner(), isTrigger(*this, other.isTrigger), center(*this, other.center), kind_(other.kind_) {}

private:
    friend class PhysicsWorld;
    ColliderKind kind_;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderRecord* record_ = nullptr;
};

// Gives a collider class its copy and type, as ComponentOf does for other components:
//   class BoxCollider : public ColliderOf<BoxCollider> { ... };
template <class T>
class ColliderOf : public Collider {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    std::type_index type() const override { return std::type_index(typeid(T)); }

protected:
    explicit ColliderOf(ColliderKind kind) : Collider(kind) {}
    ColliderOf(const ColliderOf&) = default;
};

} // namespace zt
