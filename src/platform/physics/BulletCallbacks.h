#pragma once
// What Bullet calls back during the world's queries and steps: which pairs it may look at,
// which bodies a ray tests and in what order, and what an overlap test finds.
#include <algorithm>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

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

// A node of the broadphase's trees waiting on a ray's walk, and where the ray enters its box,
// as a fraction of the ray (a lower bound of any hit inside it).
struct RayStop {
    float entry;
    const btDbvtNode* node;
};

// A ray through the broadphase, nearer box first: both of its trees (moving and fixed) are
// walked from their roots, at every branch into the box the ray enters first, and a box that
// begins beyond the nearest hit so far is passed by, since nothing in it can be nearer. A
// shot down a street full of zombies tests the first zombie and the few boxes before it,
// however long the reach; a miss in open street walks the trees once. Each body is tested against the
// whole ray from its origin, so its hit (and a ray starting inside a body finding none) is
// exactly what one cast over the whole reach gives.
struct NearestFirstRay {
    NearestFirstRay(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& out,
                    std::vector<RayStop>& scratch)
        : from(rayFrom), to(rayTo), result(out), stack(scratch) {
        const btVector3 d = rayTo - rayFrom;
        reach = d.length();
        for (int i = 0; i < 3; ++i) inverse[i] = d[i] == 0.0f ? 0.0f : 1.0f / d[i];
    }

    void walk(const btDbvtBroadphase& broadphase) {
        stack.clear();
        const btDbvtNode* roots[2] = {broadphase.m_sets[0].m_root, broadphase.m_sets[1].m_root};
        pushNearerLast(roots[0], roots[1]);
        while (!stack.empty()) {
            const RayStop stop = stack.back();
            stack.pop_back();
            // A hit no nearer than the nearest so far would not replace it.
            if (stop.entry > result.m_closestHitFraction) continue;
            if (stop.node->isinternal()) {
                pushNearerLast(stop.node->childs[0], stop.node->childs[1]);
                continue;
            }
            auto* proxy = static_cast<btBroadphaseProxy*>(stop.node->data);
            if (!result.needsCollision(proxy)) continue;
            // The tree's box may be a step old and is widened: narrowed to the body's own.
            auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
            btVector3 lo;
            btVector3 hi;
            object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
            if (entryOf(lo, hi) <= result.m_closestHitFraction) test(object);
        }
    }

    // Both nodes that the ray meets go on the stack, the nearer on top so it is walked first.
    void pushNearerLast(const btDbvtNode* a, const btDbvtNode* b) {
        const float ea = a ? entryOf(a->volume.Mins(), a->volume.Maxs()) : 2.0f;
        const float eb = b ? entryOf(b->volume.Mins(), b->volume.Maxs()) : 2.0f;
        if (ea <= eb) {
            push(b, eb);
            push(a, ea);
        } else {
            push(a, ea);
            push(b, eb);
        }
    }

    // One body against the whole ray: boxes, balls and capsules, alone or as the pieces of a
    // compound, in closed form; any other shape by Bullet's own test.
    void test(btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& place = object.getWorldTransform();
        if (shapeRaySupports(shape)) {
            offer(object, shapeRay(shape, place, from, to), -1);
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
                    offer(object, shapeRay(*compound.getChildShape(i), place * compound.getChildTransform(i), from, to), i);
                }
                return;
            }
        }
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                        &object, &shape, place, result);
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

    void push(const btDbvtNode* node, float entry) {
        if (entry > 1.0f || entry > result.m_closestHitFraction) return;
        stack.push_back(RayStop{entry, node});
    }

    // The fraction of the ray where it enters the box from `lo` to `hi`, widened by a
    // millimetre against rounding; above 1 when the ray misses the box.
    float entryOf(const btVector3& lo, const btVector3& hi) const {
        float enter = 0.0f;
        float leave = 1.0f;
        for (int i = 0; i < 3; ++i) {
            const float a = lo[i] - kEntrySlack;
            const float b = hi[i] + kEntrySlack;
            if (inverse[i] == 0.0f) {
                if (from[i] < a || from[i] > b) return 2.0f;
                continue;
            }
            float t0 = (a - from[i]) * inverse[i];
            float t1 = (b - from[i]) * inverse[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return 2.0f;
        }
        // Back by the slack along the ray too, so rounding never puts a hit before its box.
        return std::max(0.0f, enter - kEntrySlack / std::max(reach, 1.0f));
    }

    static constexpr float kEntrySlack = 0.001f;
    btVector3 from;
    btVector3 to;
    btCollisionWorld::RayResultCallback& result;
    std::vector<RayStop>& stack;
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
