#pragma once
// A ray against one box, sphere or capsule in closed form: what the world's ray cast asks of
// the shapes it meets, in a few dozen operations where Bullet's general convex cast iterates
// towards the surface. Only the shapes our colliders make take this path (boxes, spheres and
// Y-axis capsules, unscaled); anything else goes to Bullet's own test.
//
// It answers as Bullet's ray test does for a convex shape: the first point where the segment
// from `from` to `to` enters the shape, as a fraction of the segment, with the outward normal
// there; nothing when the segment starts inside the shape (or on its surface heading in) or
// ends before reaching it. The fraction is exact where Bullet's cast stops once it is within
// about a centimetre of the surface.
#include <optional>

#include <btBulletCollisionCommon.h>

namespace zt::physics_detail {

struct ShapeRayHit {
    float fraction;
    btVector3 normal; // world space, unit length
};

// Whether the shape is one `shapeRay` answers.
bool shapeRaySupports(const btCollisionShape& shape);

// The ray `from`→`to` (world space) against `shape` placed at `place`. Only for shapes that
// shapeRaySupports.
std::optional<ShapeRayHit> shapeRay(const btCollisionShape& shape, const btTransform& place, const btVector3& from,
                                    const btVector3& to);

} // namespace zt::physics_detail
