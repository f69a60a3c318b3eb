#include "platform/physics/ShapeRay.h"

#include <cmath>

namespace zt::physics_detail {
namespace {

// Worked in double: a shot crosses two kilometres, and a zombie's capsule is 40 cm wide.
struct V {
    double x, y, z;
};

V toV(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
double dot(const V& a, const V& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct LocalHit {
    double t;
    V normal;
};

// The entry of the ray p + t·d (t in [0, 1)) into a ball of radius r at the origin, for p
// outside it.
std::optional<LocalHit> enterBall(const V& p, const V& d, double r) {
    const double a = dot(d, d);
    const double b = dot(p, d);
    const double c = dot(p, p) - r * r;
    if (c <= 0.0 || b >= 0.0 || !(a > 0.0)) return std::nullopt;
    const double disc = b * b - a * c;
    if (disc < 0.0) return std::nullopt;
    // c / (-b + √disc) is the nearer root without the cancellation of (-b - √disc) / a.
    const double t = c / (-b + std::sqrt(disc));
    if (!(t < 1.0)) return std::nullopt;
    return LocalHit{t, {(p.x + t * d.x) / r, (p.y + t * d.y) / r, (p.z + t * d.z) / r}};
}

std::optional<LocalHit> enterBox(const V& p, const V& d, const V& h) {
    const double pa[3] = {p.x, p.y, p.z};
    const double da[3] = {d.x, d.y, d.z};
    const double ha[3] = {h.x, h.y, h.z};
    double enter = 0.0;
    double leave = 1.0;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (da[i] == 0.0) {
            if (pa[i] < -ha[i] || pa[i] > ha[i]) return std::nullopt;
            continue;
        }
        double t0 = (-ha[i] - pa[i]) / da[i];
        double t1 = (ha[i] - pa[i]) / da[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    // No axis moved the entry past the start: the ray starts inside (or on) the box.
    if (axis < 0 || !(enter < 1.0)) return std::nullopt;
    double n[3] = {0.0, 0.0, 0.0};
    n[axis] = da[axis] > 0.0 ? -1.0 : 1.0;
    return LocalHit{enter, {n[0], n[1], n[2]}};
}

// A capsule along y: the ball around the segment from (0, -hh, 0) to (0, hh, 0).
std::optional<LocalHit> enterCapsule(const V& p, const V& d, double r, double hh) {
    const double nearestY = std::max(-hh, std::min(hh, p.y));
    const V fromAxis{p.x, p.y - nearestY, p.z};
    if (dot(fromAxis, fromAxis) <= r * r) return std::nullopt;

    std::optional<LocalHit> best;
    const double a = d.x * d.x + d.z * d.z;
    if (a > 0.0) {
        const double b = p.x * d.x + p.z * d.z;
        const double c = p.x * p.x + p.z * p.z - r * r;
        const double disc = b * b - a * c;
        if (c > 0.0 && b < 0.0 && disc >= 0.0) {
            const double t = c / (-b + std::sqrt(disc));
            const double y = p.y + t * d.y;
            if (t < 1.0 && y >= -hh && y <= hh) {
                best = LocalHit{t, {(p.x + t * d.x) / r, 0.0, (p.z + t * d.z) / r}};
            }
        }
    }
    for (const double capY : {hh, -hh}) {
        const auto cap = enterBall({p.x, p.y - capY, p.z}, d, r);
        if (cap && (!best || cap->t < best->t)) best = cap;
    }
    return best;
}

bool unscaled(const btCollisionShape& shape) {
    return shape.getLocalScaling() == btVector3(1.0f, 1.0f, 1.0f);
}

} // namespace

bool shapeRaySupports(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE: return unscaled(shape);
    case CAPSULE_SHAPE_PROXYTYPE: return unscaled(shape) && static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1;
    default: return false;
    }
}

std::optional<ShapeRayHit> shapeRay(const btCollisionShape& shape, const btTransform& place, const btVector3& from,
                                    const btVector3& to) {
    const btMatrix3x3& basis = place.getBasis();
    // Into the shape's own frame: v * basis is the transpose times v, which undoes a rotation.
    const V p = toV((from - place.getOrigin()) * basis);
    const V d = toV((to - from) * basis);

    std::optional<LocalHit> hit;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: hit = enterBox(p, d, toV(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin())); break;
    case SPHERE_SHAPE_PROXYTYPE: hit = enterBall(p, d, static_cast<const btSphereShape&>(shape).getRadius()); break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = enterCapsule(p, d, capsule.getRadius(), capsule.getHalfHeight());
        break;
    }
    default: break;
    }
    if (!hit) return std::nullopt;
    const btVector3 local(static_cast<btScalar>(hit->normal.x), static_cast<btScalar>(hit->normal.y),
                          static_cast<btScalar>(hit->normal.z));
    return ShapeRayHit{static_cast<float>(hit->t), (basis * local).normalized()};
}

} // namespace zt::physics_detail
