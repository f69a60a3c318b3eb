#pragma once
#include <functional>
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/physics/RaycastHit.h"

namespace zt {

class PhysicsWorld;

// Bare Bullet on a world's own objects, with none of the world's work around it (no sync,
// no trigger filter, no hit record): what benchmarks set our queries against.
class PhysicsWorldProbe {
public:
    explicit PhysicsWorldProbe(PhysicsWorld& world) : world_(world) {}

    // Bullet's rayTest with its closest-hit callback from `from` to `to`; the hit fraction
    // along the segment, if any.
    std::optional<float> bareRayTest(const Vec3& from, const Vec3& to) const;
    // Raycast as it is, but with Bullet's own cast over the whole reach instead of the walk
    // that stops at the first hit and the closed-form shapes: what those must agree with.
    std::optional<RaycastHit> singleCastRaycast(const Vec3& origin, const Vec3& direction, float maxDistance) const;
    // Called with every Raycast the world answers from now on, arguments and result, so a
    // test can hold a whole run's rays to a recorded sequence; an empty function stops it.
    using RayWatch = std::function<void(const Vec3& origin, const Vec3& direction, float maxDistance,
                                        const std::optional<RaycastHit>& hit)>;
    void watchRays(RayWatch watch) const;

private:
    PhysicsWorld& world_;
};

} // namespace zt
