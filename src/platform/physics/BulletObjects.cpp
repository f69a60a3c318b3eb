// Bullet's objects for colliders and bodies: built, rebuilt, moved and taken out.
#include "platform/physics/PhysicsWorldImpl.h"

namespace zt {

using namespace physics_detail;

void PhysicsWorld::Impl::buildShapes(ColliderRecord& c) {
    c.compound.reset();
    c.shapes.clear();
    c.frames.clear();
    ColliderGeometry& geometry = entry(c).geometry;
    geometry.capture(*c.collider, c.collider->transform().lossyScale());
    for (const ShapePiece& p : geometry.pieces()) {
        c.shapes.push_back(makeShape(p));
        c.frames.emplace_back(toBt(p.rotation), toBt(p.position));
    }
    c.shapeDirty = false;
}

btCollisionShape* PhysicsWorld::Impl::ownShape(ColliderRecord& c) {
    if (c.shapes.size() == 1 && isIdentity(c.frames[0])) return c.shapes[0].get();
    c.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(c.shapes.size()));
    for (std::size_t i = 0; i < c.shapes.size(); ++i) c.compound->addChildShape(c.frames[i], c.shapes[i].get());
    return c.compound.get();
}

void PhysicsWorld::Impl::removeObject(ColliderRecord& c) {
    if (c.inWorld) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
    c.object.reset();
}

void PhysicsWorld::Impl::buildStatic(ColliderRecord& c) {
    removeObject(c);
    buildShapes(c);
    if (c.shapes.empty()) return; // a scenery collider without boxes: nothing to meet
    const bool trigger = entry(c).geometry.isTrigger();
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(ownShape(c));
    c.object->setWorldTransform(frameOf(c.collider->transform()));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    // As Bullet does for its own static bodies: only moving objects look for contacts.
    c.object->setActivationState(ISLAND_SLEEPING);
    c.tag = ObjectTag{Motion::Static, trigger, false, &c, nullptr};
    c.object->setUserPointer(&c.tag);
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.inWorld = true;
}

void PhysicsWorld::Impl::buildRider(ColliderRecord& c, BodyRecord& b) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(ownShape(c));
    c.object->setWorldTransform(b.body->getWorldTransform() * c.rel);
    c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    c.object->setActivationState(DISABLE_DEACTIVATION);
    c.tag = ObjectTag{b.tag.motion, true, false, &c, &b};
    c.object->setUserPointer(&c.tag);
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.inWorld = true;
}

void PhysicsWorld::Impl::takeOutOfWorld(BodyRecord& b) {
    if (b.inWorld) {
        if (!b.params.kinematic) {
            b.velocity = toVec(b.body->getLinearVelocity());
            b.angularVelocity = toVec(b.body->getAngularVelocity());
            b.force = toVec(b.body->getTotalForce());
        }
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    for (ColliderRecord* m : b.members) removeObject(*m);
}

void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
    b.rebuild = false;
    takeOutOfWorld(b);
    b.body.reset();
    b.compound.reset();
    b.inertShape.reset();
    b.pieceOwners.clear();
    if (!b.participating) return;

    b.params = BodyParams::of(*b.rigidbody);
    const Motion motion = b.params.kinematic ? Motion::Kinematic : Motion::Dynamic;
    for (ColliderRecord* m : b.members) {
        if (m->shapeDirty || m->shapes.empty()) buildShapes(*m);
    }

    std::size_t solidPieces = 0;
    for (const ColliderRecord* m : b.members) {
        if (!entry(*m).geometry.isTrigger()) solidPieces += m->shapes.size();
    }
    btCollisionShape* shape = nullptr;
    if (solidPieces == 0) {
        b.inertShape = std::make_unique<btSphereShape>(kInertRadius);
        shape = b.inertShape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solidPieces));
        for (ColliderRecord* m : b.members) {
            if (entry(*m).geometry.isTrigger()) continue;
            for (std::size_t i = 0; i < m->shapes.size(); ++i) {
                b.compound->addChildShape(m->rel * m->frames[i], m->shapes[i].get());
                b.pieceOwners.push_back(m);
            }
        }
        // One piece at the body's origin (a zombie's capsule) needs no compound around it.
        if (solidPieces == 1 && isIdentity(b.compound->getChildTransform(0))) {
            shape = b.compound->getChildShape(0);
            b.compound.reset();
        } else {
            shape = b.compound.get();
        }
    }

    const btScalar mass = motion == Motion::Kinematic ? 0.0f : b.params.mass;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bodyFrame(b);
    b.body = std::make_unique<btRigidBody>(info);
    if (motion == Motion::Kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (!b.params.gravity) {
        // Before joining the world, which would hand it the world's gravity otherwise.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (b.params.freeze) b.body->setAngularFactor(0.0f);
    b.tag = ObjectTag{motion, false, solidPieces == 0, nullptr, &b};
    b.body->setUserPointer(&b.tag);
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;

    if (motion == Motion::Dynamic) {
        b.body->setLinearVelocity(toBt(b.velocity));
        b.body->setAngularVelocity(b.params.freeze ? btVector3(0.0f, 0.0f, 0.0f) : toBt(b.angularVelocity));
        b.body->applyCentralForce(toBt(b.force));
        b.body->activate(true);
    }
    b.velocity = b.angularVelocity = b.force = Vec3{0.0f};
    b.wasAwake = true;

    for (ColliderRecord* m : b.members) {
        if (entry(*m).geometry.isTrigger() && !m->shapes.empty()) buildRider(*m, b);
    }
}

void PhysicsWorld::Impl::teleport(BodyRecord& b) {
    const btTransform t = bodyFrame(b);
    b.body->setWorldTransform(t);
    // Same pose for the interpolation: Bullet would read the jump as a kinematic velocity.
    b.body->setInterpolationWorldTransform(t);
    if (!b.params.kinematic) b.body->activate(true);
    refreshAabb(*b.body);
    moveRiders(b);
}

void PhysicsWorld::Impl::moveRiders(BodyRecord& b) {
    for (ColliderRecord* m : b.members) {
        if (!m->inWorld) continue;
        m->object->setWorldTransform(b.body->getWorldTransform() * m->rel);
        refreshAabb(*m->object);
    }
}

namespace {

bool sameXyz(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

bool samePose(const btTransform& a, const btTransform& b) {
    return sameXyz(a.getOrigin(), b.getOrigin()) && sameXyz(a.getBasis()[0], b.getBasis()[0]) && sameXyz(a.getBasis()[1], b.getBasis()[1]) &&
           sameXyz(a.getBasis()[2], b.getBasis()[2]);
}

} // namespace

// Bullet's updateSingleAabb, passed by where it would leave the broadphase's tree as it is:
// the object is in the moving set, in the current stage, and the box the call would work out
// (the shape's box at the pose grown by the contact threshold; for a moving body also at its
// interpolated pose, here the same) lies inside the tree's fattened box for it. The call
// would then only record the box on the proxy, which nothing reads before the step's own
// pass over the boxes writes it again. A zombie's turn after its probes is the common case:
// the next zombie's probes walk the same tree either way. Objects in the fixed set, or from
// an earlier stage, are always updated (the call moves them between sets and stages).
void PhysicsWorld::Impl::refreshAabb(btCollisionObject& o) {
    const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
    const bool interpolated = world.getDispatchInfo().m_useContinuous && o.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                              !o.isStaticOrKinematicObject();
    if (proxy && proxy->leaf && proxy->stage == broadphase.m_stageCurrent &&
        (!interpolated || samePose(o.getWorldTransform(), o.getInterpolationWorldTransform()))) {
        btVector3 lo;
        btVector3 hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        if ((hi - lo).length2() < btScalar(1e12) && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return;
    }
    world.updateSingleAabb(&o);
}

} // namespace zt
