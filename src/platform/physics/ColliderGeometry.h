#pragma once
#include <cstring>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SceneryCollider.h"
#include "platform/physics/ShapePiece.h"
#include "platform/physics/SphereCollider.h"

namespace zt {

// A collider's shape fields and world scale as they were when its physics shape was built,
// so a sync can tell a changed field from an unchanged one without rebuilding anything.
class ColliderGeometry {
public:
    // Sizes below this count as this: a flat or empty shape would break the collision tests.
    static constexpr float kMinExtent = 0.001f;

    void capture(const Collider& collider, const Vec3& worldScale);
    // True while every shape field (trigger flag and centre included) still holds its
    // captured value. Compares bits, so a NaN field does not read as changed on every sync.
    bool matches(const Collider& collider) const;
    const Vec3& scale() const { return scale_; }
    bool isTrigger() const { return trigger_; }

    // The captured shape as scaled convex pieces in the collider's frame. Non-finite sizes
    // count as the minimum and a non-finite centre as none.
    std::vector<ShapePiece> pieces() const;

private:
    template <class T>
    static bool same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    ColliderKind kind_ = ColliderKind::Box;
    bool trigger_ = false;
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    std::vector<SceneryCollider::Box> boxes_;
    Vec3 scale_{1.0f};
};

} // namespace zt
