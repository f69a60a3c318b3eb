// The sync: what changed since the last one, taken up by Bullet.
#include "platform/physics/PhysicsWorldImpl.h"

namespace zt {

using namespace physics_detail;

// Transforms, activity and physics fields tell the world what changed (ObjectWatch,
// PhysicsField); a sync compares only those records with what Bullet holds, and works only
// where something really changed.

void PhysicsWorld::Impl::sync() {
    if (removedAny) compact();
    // Only what was told of a change since the last sync, in the order the records joined
    // (as a pass over them all would meet them), bodies first: whether a body takes part
    // decides where its colliders go. Looking at a body may list colliders for this pass.
    std::vector<BodyRecord*>& changedBodies = changes.bodies;
    std::sort(changedBodies.begin(), changedBodies.end(), [](const BodyRecord* a, const BodyRecord* b) { return a->entry < b->entry; });
    for (BodyRecord* b : changedBodies) {
        b->changed = false;
        BodyEntry& e = entry(*b);
        if (e.removed) continue;
        const Rigidbody& rb = *e.rigidbody;
        const bool alive = !rb.isDestroyed() && activeUp(*e.object);
        // Looked at once: the pose's change decides both whether and what to note.
        const unsigned change = alive ? e.watch.check() : PoseWatch::kNone;
        if (!e.pending && alive == e.alive && (!alive || (change == PoseWatch::kNone && BodyParams::of(rb) == e.record->params))) {
            continue;
        }
        noteChanges(e, alive, change);
    }
    changedBodies.clear();
    std::vector<ColliderRecord*>& changedColliders = changes.colliders;
    std::sort(changedColliders.begin(), changedColliders.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->entry < b->entry; });
    for (ColliderRecord* r : changedColliders) {
        r->changed = false;
        ColliderEntry& e = entry(*r);
        if (e.removed) continue;
        const Collider& c = *e.collider;
        const bool alive = !c.isDestroyed() && c.enabled && activeUp(*e.object);
        const unsigned change = alive ? e.watch.check() : PoseWatch::kNone;
        const bool sameShape = !alive || e.geometry.matches(c);
        if (!e.pending && alive == e.alive && (!alive || (change == PoseWatch::kNone && sameShape))) continue;
        noteChanges(e, alive, change, sameShape);
    }
    changedColliders.clear();
    for (std::size_t i = 0; i < colliderWork.size(); ++i) {
        if (colliderWork[i]->ownerDirty) choosePlacement(*colliderWork[i]);
    }
    for (std::size_t i = 0; i < colliderWork.size(); ++i) applyToBullet(*colliderWork[i]);
    colliderWork.clear();
    for (std::size_t i = 0; i < bodyWork.size(); ++i) applyToBullet(*bodyWork[i]);
    bodyWork.clear();
}

void PhysicsWorld::Impl::noteChanges(BodyEntry& e, bool alive, unsigned change) {
    BodyRecord& b = *e.record;
    const GameObject& go = *e.object;
    e.pending = false;
    e.alive = alive;
    if (alive) {
        if (change != PoseWatch::kNone) {
            e.watch.capture(go.transform(), nullptr);
            b.poseOk = finitePose(go.transform());
            b.moved = true;
            if (change & PoseWatch::kScale) {
                for (ColliderRecord* m : b.members) {
                    m->moved = true; // its scale is checked when it is applied to Bullet
                    queue(*m);
                }
            }
        }
    }
    const bool part = alive && b.poseOk;
    if (part != b.participating) {
        b.participating = part;
        b.rebuild = true;
        markOwnersDirty(go);
    }
    if (part && !b.rebuild && !(BodyParams::of(*e.rigidbody) == b.params)) b.rebuild = true;
    if (b.rebuild || b.moved) queue(b);
}

void PhysicsWorld::Impl::noteChanges(ColliderEntry& e, bool alive, unsigned change, bool sameShape) {
    ColliderRecord& c = *e.record;
    const GameObject& go = *e.object;
    e.pending = false;
    e.alive = alive;
    if (alive) {
        if (change != PoseWatch::kNone) {
            if (change & PoseWatch::kParent) c.ownerDirty = true;
            e.watch.capture(go.transform(), c.owner ? &c.owner->rigidbody->transform() : nullptr);
            c.poseOk = finitePose(go.transform());
            c.moved = true;
        }
        if (!sameShape) c.shapeDirty = true;
    }
    const bool part = alive && c.poseOk;
    if (part != c.participating) {
        c.participating = part;
        c.ownerDirty = true;
    }
    queue(c);
}

BodyRecord* PhysicsWorld::Impl::findOwner(const ColliderRecord& c) const {
    for (const Transform* t = &c.collider->transform(); t; t = t->parent()) {
        if (const Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) {
            // The nearest Rigidbody decides, even when it is not in this world: then static.
            BodyRecord* b = rb->world_ == &self ? rb->record_ : nullptr;
            return b && b->participating ? b : nullptr;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::markOwnersDirty(const GameObject& o) {
    for (const auto& comp : o.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == &self && c->record_) {
            c->record_->ownerDirty = true;
            reconsider(*c->record_);
        }
    }
    for (const Transform* child : o.transform().children()) markOwnersDirty(child->gameObject());
}

void PhysicsWorld::Impl::choosePlacement(ColliderRecord& c) {
    c.ownerDirty = false;
    BodyRecord* owner = c.participating ? findOwner(c) : nullptr;
    const Placement target = !c.participating ? Placement::Out : owner ? Placement::Member : Placement::Static;
    if (target == c.placement && owner == c.owner) return;

    if (c.placement == Placement::Member) {
        // Out of Bullet before anything else is built: its shape points at this collider's.
        BodyRecord& old = *c.owner;
        takeOutOfWorld(old);
        old.members.erase(std::remove(old.members.begin(), old.members.end(), &c), old.members.end());
        old.pieceOwners.clear();
        old.rebuild = true;
        queue(old);
    }
    removeObject(c);
    c.owner = owner;
    c.placement = target;
    if (owner) {
        auto at = std::upper_bound(owner->members.begin(), owner->members.end(), &c,
                                   [](const ColliderRecord* x, const ColliderRecord* y) { return orderOf(*x) < orderOf(*y); });
        owner->members.insert(at, &c);
        owner->rebuild = true;
        queue(*owner);
    }
    entry(c).watch.capture(c.collider->transform(), owner ? &owner->rigidbody->transform() : nullptr);
    c.moved = true;
    c.shapeDirty = true;
}

void PhysicsWorld::Impl::applyToBullet(ColliderRecord& c) {
    c.queued = false;
    if (c.placement == Placement::Out) {
        c.moved = false;
        return;
    }
    if (c.moved && !(c.collider->transform().lossyScale() == entry(c).geometry.scale())) c.shapeDirty = true;
    if (c.placement == Placement::Static) {
        if (c.shapeDirty || !c.inWorld) {
            buildStatic(c);
        } else if (c.moved) {
            c.object->setWorldTransform(frameOf(c.collider->transform()));
            world.updateSingleAabb(c.object.get());
        }
    } else {
        BodyRecord& b = *c.owner;
        if (c.moved) {
            const btTransform rel = &c.collider->gameObject() == &b.rigidbody->gameObject()
                                        ? btTransform::getIdentity()
                                        : bodyFrame(b).inverseTimes(frameOf(c.collider->transform()));
            if (!sameTransform(rel, c.rel)) {
                c.rel = rel;
                b.rebuild = true;
            }
        }
        // A member's shapes are rebuilt by its body, once the body is out of Bullet's hands.
        if (c.shapeDirty) b.rebuild = true;
        if (b.rebuild) queue(b);
    }
    c.moved = false;
}

void PhysicsWorld::Impl::applyToBullet(BodyRecord& b) {
    b.queued = false;
    if (b.rebuild) rebuildBody(b);
    else if (b.moved && b.inWorld) teleport(b);
    b.moved = false;
}

} // namespace zt
