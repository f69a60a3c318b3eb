#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/PhysicsWorldImpl.h"

namespace zt {

using namespace physics_detail;

namespace {
// Bullet keeps its contact manifolds and pair algorithms in pools it fills at start, 4,096 of
// each by default: about 4 MB, zeroed and linked before the first frame, which costs a page's
// start some 10 ms. A level keeps at most a couple of dozen pairs in touch (19 in the whole
// campaign), and past its pool Bullet takes each one from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
} // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, const PhysicsSettings& settings)
    : self(owner), syncBeforeQueries(settings.syncBeforeQueries), configuration(poolSizes()), dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(toBt(isFinite(settings.gravity) ? settings.gravity : Vec3{0.0f, -9.81f, 0.0f}));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects get their bounds updated when they are moved, not every step.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [transform, watch] : watches) watch->transform->setWatch(nullptr);
    watches.clear();
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }
    for (ColliderEntry& e : colliders) {
        if (e.removed) continue;
        e.record->collider->world_ = nullptr;
        e.record->collider->record_ = nullptr;
    }
    for (BodyEntry& e : bodies) {
        if (e.removed) continue;
        e.record->rigidbody->world_ = nullptr;
        e.record->rigidbody->record_ = nullptr;
    }
    // Compounds point at their members' shapes: let them go first.
    for (BodyEntry& e : bodies) e.record->compound.reset();
}

void PhysicsWorld::Impl::queue(ColliderRecord& c) {
    if (c.queued) return;
    c.queued = true;
    colliderWork.push_back(&c);
}

void PhysicsWorld::Impl::queue(BodyRecord& b) {
    if (b.queued) return;
    b.queued = true;
    bodyWork.push_back(&b);
}

ObjectWatch& PhysicsWorld::Impl::watchOf(Transform& t) {
    std::unique_ptr<ObjectWatch>& w = watches[&t];
    if (!w) {
        w = std::make_unique<ObjectWatch>();
        w->changes = &changes;
        w->transform = &t;
        t.setWatch(w.get());
    }
    return *w;
}

void PhysicsWorld::Impl::dropWatchIfIdle(ObjectWatch& w) {
    if (!w.colliders.empty() || w.body) return;
    w.transform->setWatch(nullptr);
    watches.erase(w.transform);
}

void PhysicsWorld::Impl::unwatch(ColliderRecord& c) {
    if (!c.watch) return;
    ObjectWatch& w = *c.watch;
    c.watch = nullptr;
    w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), &c), w.colliders.end());
    dropWatchIfIdle(w);
}

void PhysicsWorld::Impl::unwatch(BodyRecord& b) {
    if (!b.watch) return;
    ObjectWatch& w = *b.watch;
    b.watch = nullptr;
    w.body = nullptr;
    dropWatchIfIdle(w);
}

void PhysicsWorld::Impl::compact() {
    removedAny = false;
    // The change lists must not keep records that go now.
    auto goneCollider = [this](const ColliderRecord* c) { return entry(*c).removed; };
    auto goneBody = [this](const BodyRecord* b) { return entry(*b).removed; };
    changes.colliders.erase(std::remove_if(changes.colliders.begin(), changes.colliders.end(), goneCollider),
                            changes.colliders.end());
    changes.bodies.erase(std::remove_if(changes.bodies.begin(), changes.bodies.end(), goneBody), changes.bodies.end());
    // A removed body's compound may point at shapes of colliders removed with it.
    for (BodyEntry& e : bodies) {
        if (e.removed) e.record->compound.reset();
    }
    auto gone = [](const auto& e) { return e.removed; };
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), gone), bodies.end());
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), gone), colliders.end());
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i].record->entry = static_cast<std::uint32_t>(i);
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i].record->entry = static_cast<std::uint32_t>(i);
}

// ---------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(*this, settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

void PhysicsWorld::afterFixedStep() {
    // Handlers run only now, with Bullet idle: they may move, create or destroy anything.
    std::vector<BeginEvent> events;
    events.swap(impl_->begins);
    for (const BeginEvent& e : events) {
        if (e.trigger) {
            deliverTrigger(*e.first, *e.second);
            deliverTrigger(*e.second, *e.first);
        } else {
            deliverCollision(*e.first, *e.second, e.point, e.normalTowardFirst, e.firstVelocity, e.secondVelocity);
            deliverCollision(*e.second, *e.first, e.point, -e.normalTowardFirst, e.secondVelocity, e.firstVelocity);
        }
    }
}

void PhysicsWorld::SyncTransforms() { impl_->sync(); }

Vec3 PhysicsWorld::gravity() const { return toVec(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& gravity) {
    if (isFinite(gravity)) impl_->world.setGravity(toBt(gravity));
}

std::size_t PhysicsWorld::activeColliderCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](const ColliderEntry& e) {
        return !e.removed && e.record->placement != Placement::Out;
    }));
}

std::size_t PhysicsWorld::activeBodyCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const BodyEntry& e) {
        return !e.removed && e.record->participating;
    }));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) {
    std::optional<RaycastHit> hit = raycast(origin, direction, maxDistance, true);
    if (rayWatch_) rayWatch_(origin, direction, maxDistance, hit);
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, bool nearestFirst) {
    if (!isFinite(origin) || !isFinite(direction) || !(maxDistance > 0.0f)) return std::nullopt;
    // Scaled down first, so a huge direction does not overflow its own length.
    const float largest = std::max({std::abs(direction.x), std::abs(direction.y), std::abs(direction.z)});
    if (!(largest > 0.0f)) return std::nullopt;
    const Vec3 scaled = direction / largest;
    const Vec3 dir = scaled / glm::length(scaled);
    const float reach = std::min(maxDistance, kMaxReach);

    if (impl_->syncBeforeQueries) impl_->sync();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * reach);
    SolidRayCallback ray;
    if (nearestFirst) {
        NearestFirstRay(from, to, ray, impl_->rayStops).walk(impl_->broadphase);
    } else {
        impl_->world.rayTest(from, to, ray);
    }
    if (!ray.hit) return std::nullopt;

    RaycastHit hit;
    hit.collider = ray.hit->collider;
    hit.rigidbody = ray.hit->owner ? ray.hit->owner->rigidbody : nullptr;
    // Without a sync before the query, the body may have lost its Rigidbody since.
    if (hit.rigidbody && hit.rigidbody->isDestroyed()) hit.rigidbody = hit.collider->attachedRigidbody();
    hit.body = hit.rigidbody ? &hit.rigidbody->gameObject() : &hit.collider->gameObject();
    hit.distance = ray.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    const float n = ray.normal.length();
    hit.normal = n > 1.0e-6f ? toVec(ray.normal / n) : -dir;
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius) {
    if (!isFinite(centre) || !std::isfinite(radius) || radius < 0.0f) return {};
    if (impl_->syncBeforeQueries) impl_->sync();
    btSphereShape sphere(std::max(radius, kOverlapSlop));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCallback overlap(&probe);
    impl_->world.contactTest(&probe, overlap);

    auto& found = overlap.found;
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return orderOf(*a) < orderOf(*b); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const ColliderRecord* r : found) out.push_back(r->collider);
    return out;
}

// ---------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_) return;
    ColliderEntry e;
    e.record = std::make_unique<ColliderRecord>();
    e.record->collider = &collider;
    e.record->serial = impl_->nextSerial++;
    e.record->entry = static_cast<std::uint32_t>(impl_->colliders.size());
    e.record->poseOk = finitePose(collider.transform());
    e.collider = &collider;
    e.object = &collider.gameObject();
    e.watch.capture(collider.transform(), nullptr);
    collider.world_ = this;
    collider.record_ = e.record.get();
    ColliderRecord& r = *e.record;
    impl_->colliders.push_back(std::move(e));
    ObjectWatch& w = impl_->watchOf(collider.transform());
    w.colliders.push_back(&r);
    r.watch = &w;
    impl_->changes.mark(r);
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (!r || collider.world_ != this) return;
    if (r->placement == Placement::Member) {
        // The body's shape points at this collider's shapes: the body leaves Bullet now and
        // is rebuilt without it at the next sync.
        BodyRecord& b = *r->owner;
        impl_->takeOutOfWorld(b);
        b.members.erase(std::remove(b.members.begin(), b.members.end(), r), b.members.end());
        b.pieceOwners.clear();
        b.rebuild = true;
        impl_->reconsider(b);
    }
    impl_->removeObject(*r);
    impl_->unwatch(*r);
    impl_->entry(*r).removed = true;
    impl_->removedAny = true;
    collider.world_ = nullptr;
    collider.record_ = nullptr;
}

void PhysicsWorld::add(Rigidbody& body) {
    if (body.world_) return;
    BodyEntry e;
    e.record = std::make_unique<BodyRecord>();
    e.record->rigidbody = &body;
    e.record->serial = impl_->nextSerial++;
    e.record->entry = static_cast<std::uint32_t>(impl_->bodies.size());
    e.record->poseOk = finitePose(body.transform());
    e.record->velocity = body.velocity_;
    e.record->angularVelocity = body.angularVelocity_;
    e.rigidbody = &body;
    e.object = &body.gameObject();
    e.watch.capture(body.transform(), nullptr);
    body.world_ = this;
    body.record_ = e.record.get();
    BodyRecord& b = *e.record;
    impl_->bodies.push_back(std::move(e));
    ObjectWatch& w = impl_->watchOf(body.transform());
    w.body = &b;
    b.watch = &w;
    impl_->changes.mark(b);
}

void PhysicsWorld::remove(Rigidbody& body) {
    BodyRecord* b = body.record_;
    if (!b || body.world_ != this) return;
    impl_->takeOutOfWorld(*b);
    for (ColliderRecord* m : b->members) {
        m->owner = nullptr;
        m->placement = Placement::Out;
        m->ownerDirty = true;
        impl_->reconsider(*m);
    }
    b->members.clear();
    b->pieceOwners.clear();
    impl_->unwatch(*b);
    impl_->entry(*b).removed = true;
    impl_->removedAny = true;
    body.world_ = nullptr;
    body.record_ = nullptr;
}

void PhysicsWorld::fieldChanged(const Collider& collider) {
    if (collider.record_) impl_->changes.mark(*collider.record_);
}

void PhysicsWorld::fieldChanged(const Rigidbody& body) {
    if (body.record_) impl_->changes.mark(*body.record_);
}

} // namespace zt
