#pragma once
// The physics world's inside: Bullet's world, the records of every collider and body, the
// lists of what changed since the last sync, and the contacts of the last step. Its parts
// live in PhysicsWorld.cpp (lifetime, queries, membership), TransformSync.cpp (the sync),
// BulletObjects.cpp (building and moving Bullet's objects), PhysicsStep.cpp (the step and its
// contacts) and BodyMotion.cpp (velocities and forces).
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletCallbacks.h"
#include "platform/physics/ContactDelivery.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace zt {

using physics_detail::BodyEntry;
using physics_detail::ChangeLists;
using physics_detail::ObjectWatch;
using physics_detail::BodyParams;
using physics_detail::BodyRecord;
using physics_detail::ColliderEntry;
using physics_detail::ColliderRecord;
using physics_detail::Motion;
using physics_detail::ObjectTag;
using physics_detail::Placement;

using physics_detail::BeginEvent;
using physics_detail::PairFilter;
using physics_detail::RayStop;

struct PhysicsWorld::Impl {
    Impl(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~Impl();

    // Queries and steps start here: every transform, flag and field as it is now.
    void sync();
    void step(float dt);

    // What changed about a listed record (pose, activity, fields), marked on it; the record
    // is queued for Bullet.
    // What a sync found changed (`change`: PoseWatch's bits; `sameShape`: the collider's
    // fields still match its shape), taken up by the records.
    void noteChanges(ColliderEntry& e, bool alive, unsigned change, bool sameShape);
    void noteChanges(BodyEntry& e, bool alive, unsigned change);
    // Whether a collider is out, static scenery or a member of a body, and which body.
    void choosePlacement(ColliderRecord& c);
    // Brings a queued record's Bullet objects up to date: moved, rebuilt, added or removed.
    void applyToBullet(ColliderRecord& c);
    void applyToBullet(BodyRecord& b);
    BodyRecord* findOwner(const ColliderRecord& c) const;
    void markOwnersDirty(const GameObject& o);
    void queue(ColliderRecord& c);
    void queue(BodyRecord& b);
    ColliderEntry& entry(const ColliderRecord& c) { return colliders[c.entry]; }
    BodyEntry& entry(const BodyRecord& b) { return bodies[b.entry]; }
    // Something outside the record asks for a fresh look at the next sync (its body went).
    void reconsider(ColliderRecord& c) {
        entry(c).pending = true;
        changes.mark(c);
    }
    void reconsider(BodyRecord& b) {
        entry(b).pending = true;
        changes.mark(b);
    }
    ObjectWatch& watchOf(Transform& t);
    void unwatch(ColliderRecord& c);
    void unwatch(BodyRecord& b);
    void dropWatchIfIdle(ObjectWatch& w);

    void buildShapes(ColliderRecord& c);
    btCollisionShape* ownShape(ColliderRecord& c);
    void buildStatic(ColliderRecord& c);
    void buildRider(ColliderRecord& c, BodyRecord& b);
    void removeObject(ColliderRecord& c);
    void rebuildBody(BodyRecord& b);
    void takeOutOfWorld(BodyRecord& b);
    void teleport(BodyRecord& b);
    void moveRiders(BodyRecord& b);
    void refreshAabb(btCollisionObject& o);
    btTransform bodyFrame(const BodyRecord& b) const { return physics_detail::frameOf(b.rigidbody->transform()); }

    void writeBack();
    void gatherContacts();
    void compact();

    PhysicsWorld& self;
    bool syncBeforeQueries;
    PairFilter filter; // outlives the pair cache that calls it
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;

    // In the order they joined; removed entries stay (flagged) until the next sync.
    std::vector<ColliderEntry> colliders;
    std::vector<BodyEntry> bodies;
    bool removedAny = false;
    std::uint32_t nextSerial = 1;
    ChangeLists changes;
    // One watch per watched object; looked up by transform, never walked in an order that
    // matters.
    std::unordered_map<const Transform*, std::unique_ptr<ObjectWatch>> watches;
    std::vector<ColliderRecord*> colliderWork;
    std::vector<BodyRecord*> bodyWork;
    std::vector<RayStop> rayStops; // a ray's walk, kept to spare an allocation per ray

    struct TouchPoint {
        ColliderRecord* a;
        ColliderRecord* b;
        bool trigger;
        btVector3 point;
        btVector3 normalTowardA;
    };
    ContactTracker triggers;
    ContactTracker collisions;
    std::vector<TouchPoint> touchPoints;
    std::vector<BeginEvent> begins;
};

} // namespace zt
