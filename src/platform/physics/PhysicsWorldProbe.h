#pragma once
#include <optional>

#include "platform/core/MathUtil.h"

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

private:
    PhysicsWorld& world_;
};

} // namespace zt
