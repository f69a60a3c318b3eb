#pragma once
#include <optional>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/physics/RaycastHit.h"

namespace zt {

class Collider;
class Engine;

// Queries on the engine's PhysicsWorld, for game code:  Physics::Raycast(engine(), from, dir, 80)
// With no PhysicsWorld in the engine they find nothing.
namespace Physics {

std::optional<RaycastHit> Raycast(const Engine& engine, const Vec3& origin, const Vec3& direction, float maxDistance);
std::vector<Collider*> OverlapSphere(const Engine& engine, const Vec3& centre, float radius);

} // namespace Physics
} // namespace zt
