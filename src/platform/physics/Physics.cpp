/*
 * Forwards each query to the PhysicsWorld found on the given engine at the time of the call,
 * keeping no state of its own.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace zt::Physics {

std::optional<RaycastHit> Raycast(const Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance) {
    PhysicsWorld* world = engine.module<PhysicsWorld>();
    return world ? world->Raycast(origin, direction, maxDistance) : std::nullopt;
}

std::vector<Collider*> OverlapSphere(const Engine& engine, const Vec3& centre, float radius) {
    PhysicsWorld* world = engine.module<PhysicsWorld>();
    // The empty vector is named in full because a conditional expression cannot take a bare {}.
    return world ? world->OverlapSphere(centre, radius) : std::vector<Collider*>{};
}

} // namespace zt::Physics
