// One physics step: sync, Bullet steps, poses written back, contacts gathered.
#include "platform/physics/PhysicsWorldImpl.h"

namespace zt {

using namespace physics_detail;

void PhysicsWorld::Impl::step(float dt) {
    sync();
    for (BodyEntry& e : bodies) {
        BodyRecord& b = *e.record;
        b.preStepVelocity = b.inWorld && !b.params.kinematic ? toVec(b.body->getLinearVelocity()) : Vec3{0.0f};
    }
    // No sub-steps: the engine's fixed step is the physics step. An empty world (a menu) has
    // nothing to step: Bullet's step is skipped, and a page's first frame does not wait for
    // its code to be compiled.
    if (world.getNumCollisionObjects() > 0) world.stepSimulation(dt, 0, dt);
    writeBack();
    gatherContacts();
}

void PhysicsWorld::Impl::writeBack() {
    for (BodyEntry& e : bodies) {
        BodyRecord& b = *e.record;
        b.force = Vec3{0.0f}; // forces last one step, in or out of the world
        if (!b.inWorld || b.params.kinematic) continue;
        // A body that fell asleep in this step still moved in it.
        const bool awake = b.body->isActive();
        if (awake || b.wasAwake) {
            const btTransform& t = b.body->getWorldTransform();
            Transform& tr = b.rigidbody->transform();
            // The body's own records take the pose here; what hangs below it is told.
            b.watch->muted = true;
            tr.setPositionAndRotation(toVec(t.getOrigin()), toQuat(t.getRotation()));
            b.watch->muted = false;
            e.watch.capture(tr, nullptr);
            moveRiders(b);
        }
        b.wasAwake = awake;
    }
}

void PhysicsWorld::Impl::gatherContacts() {
    triggers.clear();
    collisions.clear();
    touchPoints.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ObjectTag* ta = tagOf(m->getBody0());
        const ObjectTag* tb = tagOf(m->getBody1());
        if (!ta || !tb) continue;
        const bool trigger = ta->trigger || tb->trigger;
        ContactTracker& tracker = trigger ? triggers : collisions;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRecord* a = resolve(*ta, p.m_index0);
            ColliderRecord* b = resolve(*tb, p.m_index1);
            if (!a || !b || a == b) continue;
            tracker.add(a->serial, b->serial, p.getDistance(), static_cast<std::uint32_t>(touchPoints.size()));
            touchPoints.push_back(
                TouchPoint{a, b, trigger, (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f, p.m_normalWorldOnB});
        }
    }
    std::vector<ContactTracker::Touch> begun = triggers.finish(kTriggerBegin, kTriggerStay);
    for (const ContactTracker::Touch& t : collisions.finish(kCollisionBegin, kCollisionStay)) begun.push_back(t);
    for (const ContactTracker::Touch& t : begun) {
        const TouchPoint& tp = touchPoints[t.payload];
        ColliderRecord* a = tp.a;
        ColliderRecord* b = tp.b;
        Vec3 normal = toVec(tp.normalTowardA);
        if (orderOf(*b) < orderOf(*a)) {
            std::swap(a, b);
            normal = -normal;
        }
        BeginEvent e;
        e.first = a->collider;
        e.second = b->collider;
        e.firstOrder = orderOf(*a);
        e.secondOrder = orderOf(*b);
        e.trigger = tp.trigger;
        e.point = toVec(tp.point);
        e.normalTowardFirst = normal;
        e.firstVelocity = a->owner ? a->owner->preStepVelocity : Vec3{0.0f};
        e.secondVelocity = b->owner ? b->owner->preStepVelocity : Vec3{0.0f};
        begins.push_back(e);
    }
    std::sort(begins.begin(), begins.end(), [](const BeginEvent& x, const BeginEvent& y) {
        return std::tie(x.firstOrder, x.secondOrder) < std::tie(y.firstOrder, y.secondOrder);
    });
}

} // namespace zt
