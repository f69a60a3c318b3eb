/*
 * Keeps a snapshot of a collider's shape fields and turns it into convex pieces. capture() copies
 * the fields and the world scale, matches() compares the live fields with that copy, and pieces()
 * works from the copy alone, so it gives the same result until the next capture. Bad numbers are
 * stored as they are and only replaced when pieces are made.
 */
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Drops the sign and applies the floor: -2 gives 2, while 0, NaN and infinity all give 0.001.
float extent(float v) { return std::isfinite(v) ? std::max(std::abs(v), ColliderGeometry::kMinExtent) : ColliderGeometry::kMinExtent; }
Vec3 extent(const Vec3& v) { return {extent(v.x), extent(v.y), extent(v.z)}; }
Vec3 finiteOrZero(const Vec3& v) { return isFinite(v) ? v : Vec3{0.0f}; }
Vec3 absScale(const Vec3& s) { return extent(s); }

} // namespace

// The world scale is not compared here; a caller that cares about it has to check scale() itself.
bool ColliderGeometry::matches(const Collider& collider) const {
    if (collider.kind() != kind_ || collider.isTrigger != trigger_ || !same(collider.center.get(), center_)) return false;
    switch (kind_) {
    case ColliderKind::Box: return same(static_cast<const BoxCollider&>(collider).size.get(), size_);
    case ColliderKind::Sphere: return same(static_cast<const SphereCollider&>(collider).radius.get(), radius_);
    case ColliderKind::Capsule: {
        const auto& c = static_cast<const CapsuleCollider&>(collider);
        return same(c.radius.get(), radius_) && same(c.height.get(), height_);
    }
    case ColliderKind::Scenery: return static_cast<const SceneryCollider&>(collider).boxes.get() == boxes_;
    }
    return false;
}

void ColliderGeometry::capture(const Collider& collider, const Vec3& worldScale) {
    kind_ = collider.kind();
    trigger_ = collider.isTrigger;
    center_ = collider.center;
    scale_ = worldScale;
    // Only scenery fills the list again, so boxes from an earlier capture do not linger under
    // another kind.
    boxes_.clear();
    switch (kind_) {
    case ColliderKind::Box: size_ = static_cast<const BoxCollider&>(collider).size; break;
    case ColliderKind::Sphere: radius_ = static_cast<const SphereCollider&>(collider).radius; break;
    case ColliderKind::Capsule: {
        const auto& c = static_cast<const CapsuleCollider&>(collider);
        radius_ = c.radius;
        height_ = c.height;
        break;
    }
    case ColliderKind::Scenery: boxes_ = static_cast<const SceneryCollider&>(collider).boxes; break;
    }
}

std::vector<ShapePiece> ColliderGeometry::pieces() const {
    const Vec3 s = absScale(scale_);
    const Vec3 offset = finiteOrZero(center_) * s;
    std::vector<ShapePiece> out;
    switch (kind_) {
    case ColliderKind::Box: {
        ShapePiece p;
        p.kind = ShapePiece::Kind::Box;
        p.halfExtents = extent(size_ * s) * 0.5f;
        p.position = offset;
        out.push_back(p);
        break;
    }
    case ColliderKind::Sphere: {
        ShapePiece p;
        p.kind = ShapePiece::Kind::Sphere;
        // A ball cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 2, 3)
        // becomes 1.5.
        p.radius = extent(radius_ * std::max({s.x, s.y, s.z}));
        p.position = offset;
        out.push_back(p);
        break;
    }
    case ColliderKind::Capsule: {
        ShapePiece p;
        p.radius = extent(radius_ * std::max(s.x, s.z));
        const float height = extent(height_ * s.y);
        if (height > 2.0f * p.radius) {
            p.kind = ShapePiece::Kind::Capsule;
            // Half the straight part between the caps: radius 0.5 and height 2 give 0.5. The test
            // above keeps this positive; at height 1 nothing is left between the caps and a ball
            // is used.
            p.halfHeight = 0.5f * height - p.radius;
        } else {
            p.kind = ShapePiece::Kind::Sphere;
        }
        p.position = offset;
        out.push_back(p);
        break;
    }
    case ColliderKind::Scenery:
        for (const SceneryCollider::Box& b : boxes_) {
            ShapePiece p;
            p.kind = ShapePiece::Kind::Box;
            p.halfExtents = extent(b.size * s) * 0.5f;
            p.position = offset + finiteOrZero(b.center) * s;
            // A zero or non-finite quaternion cannot be normalized, so such a box is left
            // unrotated.
            p.rotation = isFinite(b.rotation) && glm::dot(b.rotation, b.rotation) > 0.0f ? glm::normalize(b.rotation)
                                                                                       : identityRotation();
            out.push_back(p);
        }
        break;
    }
    return out;
}

} // namespace zt
