#pragma once
// What Bullet calls back during the world's queries and steps: which pairs it may look at,
// which bodies a ray tests and in what order, and what an overlap test finds.
#include <algorithm>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/ShapeRay.h"

namespace zt::physics_detail {

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = tagOf(p0);
        const ObjectTag* b = tagOf(p1);
        return a && b && contactAllowed(*a, *b);
    }
};

// Nearest solid collider: triggers and inert bodies are never tested, and a collider that
// stopped taking part since the last sync (destroyed, disabled, deactivated) is passed by.
struct SolidRayCallback : btCollisionWorld::RayResultCallback {
    ColliderRecord* hit = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* t = tagOf(proxy);
        return t && !t->trigger && !t->inert;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ObjectTag* t = tagOf(r.m_collisionObject);
        ColliderRecord* c = t ? resolve(*t, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        if (!c || !takesPart(*c->collider)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// A body the broadphase met along a stretch of a ray, and where the ray enters the box
// around its shape as it is now (a lower bound of any hit on it).
struct RayCandidate {
    float entry;
    btCollisionObject* object;
};

// The broadphase half of a ray cast, run over one stretch of the ray at a time: every body
// whose box meets the stretch is tested against the whole ray, from the shot's own origin, so
// each body's hit (and a ray starting inside a body finding none) is exactly what one cast over
// the whole reach gives. Bullet's own cast walks the broadphase over the whole reach however
// near the first hit lies, which down a street full of zombies is most of the cost.
//
// The bodies of a stretch are tested nearest box first, and a body whose box the ray enters
// beyond the nearest hit so far is not tested at all: it cannot hold a nearer hit. In a crowd
// that leaves one shape test per ray where the stretch meets several zombies. Boxes, balls
// and capsules are met in closed form (ShapeRay); other shapes by Bullet's own test.
struct StretchRayCallback : btBroadphaseRayCallback {
    StretchRayCallback(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& out,
                       std::vector<RayCandidate>& scratch)
        : from(btQuaternion::getIdentity(), rayFrom), to(btQuaternion::getIdentity(), rayTo), result(out), met(scratch) {
        const btVector3 d = rayTo - rayFrom;
        reach = d.length();
        for (int i = 0; i < 3; ++i) inverse[i] = d[i] == 0.0f ? 0.0f : 1.0f / d[i];
    }

    // Walks the broadphase from `a` to `b`, two points on the ray, then tests what it met.
    void cover(btBroadphaseInterface& broadphase, const btVector3& a, const btVector3& b) {
        btVector3 d = b - a;
        m_lambda_max = d.length();
        if (m_lambda_max > 0.0f) d /= m_lambda_max;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? static_cast<btScalar>(BT_LARGE_FLOAT) : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        met.clear();
        broadphase.rayTest(a, b, *this);
        // Nearest first; bodies entered at the same point keep the broadphase's order.
        std::stable_sort(met.begin(), met.end(), [](const RayCandidate& x, const RayCandidate& y) { return x.entry < y.entry; });
        for (const RayCandidate& c : met) {
            if (c.entry > result.m_closestHitFraction) break;
            // A body met in two stretches gives the same fraction twice; Bullet keeps only a
            // strictly nearer one, so it is counted once.
            test(*c.object);
        }
    }

    // One body against the whole ray: boxes, balls and capsules, alone or as the pieces of a
    // compound, in closed form; any other shape by Bullet's own test.
    void test(btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& place = object.getWorldTransform();
        if (shapeRaySupports(shape)) {
            offer(object, shapeRay(shape, place, from.getOrigin(), to.getOrigin()), -1);
            return;
        }
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool closedForm = true;
            for (int i = 0; i < compound.getNumChildShapes() && closedForm; ++i) {
                closedForm = shapeRaySupports(*compound.getChildShape(i));
            }
            if (closedForm) {
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    offer(object, shapeRay(*compound.getChildShape(i), place * compound.getChildTransform(i), from.getOrigin(), to.getOrigin()), i);
                }
                return;
            }
        }
        btCollisionWorld::rayTestSingle(from, to, &object, &shape, place, result);
    }

    // A hit handed on as Bullet's own test hands it: a compound's piece by its index.
    void offer(const btCollisionObject& object, const std::optional<ShapeRayHit>& hit, int piece) {
        if (!hit || !(hit->fraction < result.m_closestHitFraction)) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = piece;
        btCollisionWorld::LocalRayResult local(&object, piece < 0 ? nullptr : &info, hit->normal, hit->fraction);
        result.addSingleResult(local, true);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const float entry = entryOf(*object);
        if (entry <= 1.0f) met.push_back(RayCandidate{entry, object});
        return true;
    }

    // The fraction of the whole ray where it enters the box around the object's shape as it
    // is now (the broadphase's box may be a step old), widened by a millimetre against
    // rounding; above 1 when the ray misses the box.
    float entryOf(const btCollisionObject& object) const {
        btVector3 lo;
        btVector3 hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btVector3 origin = from.getOrigin();
        float enter = 0.0f;
        float leave = 1.0f;
        for (int i = 0; i < 3; ++i) {
            const float a = lo[i] - kEntrySlack;
            const float b = hi[i] + kEntrySlack;
            if (inverse[i] == 0.0f) {
                if (origin[i] < a || origin[i] > b) return 2.0f;
                continue;
            }
            float t0 = (a - origin[i]) * inverse[i];
            float t1 = (b - origin[i]) * inverse[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter > leave) return 2.0f;
        // Back by the slack along the ray too, so rounding never puts a hit before its box.
        return std::max(0.0f, enter - kEntrySlack / std::max(reach, 1.0f));
    }

    static constexpr float kEntrySlack = 0.001f;
    btTransform from;
    btTransform to;
    btCollisionWorld::RayResultCallback& result;
    std::vector<RayCandidate>& met;
    float reach = 0.0f;
    btVector3 inverse;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* probeObject) : probe(probeObject) {}
    const btCollisionObject* probe;
    std::vector<ColliderRecord*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* t = tagOf(proxy);
        return t && !t->inert;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (!(cp.getDistance() <= kOverlapSlop)) return 0.0f;
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const ObjectTag* t = tagOf(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject());
        ColliderRecord* r = t ? resolve(*t, firstIsProbe ? index1 : index0) : nullptr;
        if (r && takesPart(*r->collider)) found.push_back(r);
        return 0.0f;
    }
};

} // namespace zt::physics_detail
