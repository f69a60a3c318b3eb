#include "platform/physics/PhysicsWorldProbe.h"

#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace zt {

std::optional<float> PhysicsWorldProbe::bareRayTest(const Vec3& from, const Vec3& to) const {
    auto* world = static_cast<btCollisionWorld*>(world_.nativeCollisionWorld());
    const btVector3 a(from.x, from.y, from.z);
    const btVector3 b(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback ray(a, b);
    world->rayTest(a, b, ray);
    if (!ray.hasHit()) return std::nullopt;
    return ray.m_closestHitFraction;
}

std::optional<RaycastHit> PhysicsWorldProbe::singleCastRaycast(const Vec3& origin, const Vec3& direction,
                                                               float maxDistance) const {
    return world_.raycast(origin, direction, maxDistance, false);
}

void PhysicsWorldProbe::watchRays(RayWatch watch) const { world_.rayWatch_ = std::move(watch); }

} // namespace zt
