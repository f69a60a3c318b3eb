#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/RaycastHit.h"

namespace zt {

class Collider;
class Rigidbody;
enum class ForceMode;

namespace physics_detail {
struct ColliderRecord;
struct BodyRecord;
} // namespace physics_detail

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Each query first brings the world up to date with what code changed since the last
    // sync (transforms moved, objects activated, fields written: the world is told of each),
    // so that a query sees it at once, at the cost of those changes only. Off, queries see
    // the world as of the last step (or SyncTransforms), though they still never report a
    // collider that has since been destroyed, disabled or deactivated.
    bool syncBeforeQueries = true;
};

// The physics of one engine, on Bullet: add it once with
//   engine.addModule(std::make_unique<PhysicsWorld>());
// before the scene's physics objects wake (they join the world on Awake).
//
// Each fixed step: transforms moved by code since the last sync teleport their bodies, the
// world steps, dynamic bodies write their pose back to their transforms; then contacts that
// began in that step are delivered (OnTriggerEnter, OnCollisionEnter), once per begin, in the
// order of the colliders' creation. Queries first bring the world up to date with what code
// changed since the last sync, so a transform moved by code is seen by the next query.
class PhysicsWorld : public EngineModule {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest solid collider along the ray; triggers are passed through, and a collider
    // the ray starts inside is not hit. No hit for a zero-length or non-finite direction, a
    // non-finite origin, or a reach of 0 or less (an infinite reach is taken as 100 km).
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance);
    // Every collider, trigger or solid, that the ball touches or overlaps, each once, in
    // creation order. Empty for a negative or non-finite radius or centre.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius);

    // Brings the world up to date with the transforms now. Steps do this themselves, and so
    // do queries unless syncBeforeQueries is off; then call it after moving things that the
    // next queries must see.
    void SyncTransforms();

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    // Colliders and bodies currently taking part (active, enabled, not destroyed), after the
    // last sync.
    std::size_t activeColliderCount() const;
    std::size_t activeBodyCount() const;

    void fixedStep(float dt) override;
    void afterFixedStep() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class PhysicsWorldProbe;

    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // A physics field of the collider or body was written: looked at again at the next sync.
    void fieldChanged(const Collider& collider);
    void fieldChanged(const Rigidbody& body);

    Vec3 velocity(const Rigidbody& body) const;
    void setVelocity(const Rigidbody& body, const Vec3& velocity);
    Vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(const Rigidbody& body, const Vec3& angularVelocity);
    void addForce(const Rigidbody& body, const Vec3& force, ForceMode mode);
    // Raycast, with the broadphase walked nearest box first and the shapes met in closed form
    // (as Raycast does), or by Bullet's own cast over the whole reach (for the probe to check
    // the walk against).
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance, bool nearestFirst);
    // Bullet's collision world, untyped, for the probe that measures bare Bullet against us.
    void* nativeCollisionWorld();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    // Set by PhysicsWorldProbe::watchRays.
    std::function<void(const Vec3&, const Vec3&, float, const std::optional<RaycastHit>&)> rayWatch_;
};

} // namespace zt
