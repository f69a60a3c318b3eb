#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PoseWatch.h"
#include "platform/physics/Rigidbody.h"

namespace zt {

namespace physics_detail {

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// Carried by every Bullet object of ours (its user pointer): what the pair filter, the ray
// filter and the contact reader need to know about it.
struct ObjectTag {
    Motion motion = Motion::Static;
    bool trigger = false;
    // A body with no solid collider: it moves, but touches nothing and no ray meets it.
    bool inert = false;
    // The single collider of a static or trigger object; null for a body's own object.
    ColliderRecord* collider = nullptr;
    // The body the object belongs to; null for static scenery.
    BodyRecord* body = nullptr;
};

// Where a collider's shape lives in Bullet.
enum class Placement : std::uint8_t {
    Out,    // not taking part: no Bullet object
    Static, // its own static object
    Member, // part of a body: a piece of the body's shape, or (a trigger) its own object riding the body
};

struct ObjectWatch;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;
    std::uint32_t entry = 0; // its place in the world's entry array
    bool queued = false;
    bool changed = false; // in the world's list of changed colliders
    ObjectWatch* watch = nullptr;

    Placement placement = Placement::Out;
    BodyRecord* owner = nullptr;
    bool participating = false;
    bool poseOk = true;
    bool ownerDirty = true;
    bool shapeDirty = true;
    bool moved = false;

    std::vector<std::unique_ptr<btCollisionShape>> shapes; // one per piece
    std::vector<btTransform> frames;                       // each piece in the collider's frame
    std::unique_ptr<btCompoundShape> compound;             // the object's shape when it has several pieces
    std::unique_ptr<btCollisionObject> object;             // static collider, or trigger riding a body
    btTransform rel = btTransform::getIdentity();          // the collider's frame in its body's frame
    ObjectTag tag;
    bool inWorld = false;
};

struct BodyParams {
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    bool freeze = false;

    static BodyParams of(const Rigidbody& rb) {
        BodyParams p;
        p.mass = std::isfinite(rb.mass.get()) ? std::clamp(rb.mass.get(), 0.001f, 1.0e9f) : 1.0f;
        p.kinematic = rb.isKinematic;
        p.gravity = rb.useGravity;
        p.freeze = rb.freezeRotation;
        return p;
    }
    bool operator==(const BodyParams& o) const {
        return mass == o.mass && kinematic == o.kinematic && gravity == o.gravity && freeze == o.freeze;
    }
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::uint32_t serial = 0;
    std::uint32_t entry = 0; // its place in the world's entry array
    bool queued = false;
    bool changed = false; // in the world's list of changed bodies
    ObjectWatch* watch = nullptr;

    BodyParams params; // as built
    bool participating = false;
    bool poseOk = true;
    bool rebuild = true;
    bool moved = false;
    bool wasAwake = false;

    std::vector<ColliderRecord*> members;     // in creation order
    std::vector<ColliderRecord*> pieceOwners; // the collider of each piece of the body's shape
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> inertShape;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    bool inWorld = false;

    // The motion while Bullet holds no dynamic body for it (not yet built, inactive,
    // kinematic); carried into the body when it is built.
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    Vec3 force{0.0f};
    Vec3 preStepVelocity{0.0f};
};

// What a sync compares of a collider or body with its transform, its fields and its
// activity, to tell what changed since it last looked.
struct ColliderEntry {
    std::unique_ptr<ColliderRecord> record;
    const Collider* collider = nullptr;
    const GameObject* object = nullptr;
    PoseWatch watch; // up to the owner body's transform, or to the root when static
    ColliderGeometry geometry; // the shape fields as built
    bool alive = false;   // destroyed, disabled or inactive as last seen
    bool pending = true;  // something outside the collider asks for a fresh look (its body went)
    bool removed = false;
};

struct BodyEntry {
    std::unique_ptr<BodyRecord> record;
    const Rigidbody* rigidbody = nullptr;
    const GameObject* object = nullptr;
    PoseWatch watch; // up to the root
    bool alive = false;
    bool pending = true;
    bool removed = false;
};

} // namespace physics_detail

namespace physics_detail {

// The colliders and bodies the next sync must look at again, each listed once.
struct ChangeLists {
    std::vector<ColliderRecord*> colliders;
    std::vector<BodyRecord*> bodies;

    void mark(ColliderRecord& c) {
        if (c.changed) return;
        c.changed = true;
        colliders.push_back(&c);
    }
    void mark(BodyRecord& b) {
        if (b.changed) return;
        b.changed = true;
        bodies.push_back(&b);
    }
};

// The world's watch on one object's transform: a move, a new parent or a change of activity
// there or above lists the object's colliders and body for the next sync.
struct ObjectWatch final : TransformWatch {
    ChangeLists* changes = nullptr;
    Transform* transform = nullptr;
    std::vector<ColliderRecord*> colliders; // on this object, in the order they joined
    BodyRecord* body = nullptr;             // on this object
    // Set while the step writes the body's pose back: its own records already know it.
    bool muted = false;

    void transformChanged() override {
        if (muted) return;
        for (ColliderRecord* c : colliders) changes->mark(*c);
        if (body) changes->mark(*body);
    }
};

} // namespace physics_detail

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

namespace {

// A trigger contact begins when the shapes overlap (within 1 mm) and lasts while they are
// within 1 cm. A collision begins when Bullet's solver starts acting on the pair, within its
// contact distance of about 2 cm, so the record carries the speed of the impact rather than
// what is left of it; it lasts while Bullet keeps a point within 4 cm. Resting contacts sit
// at a hair either side of zero, well inside both.
constexpr float kTriggerBegin = 0.001f;
constexpr float kTriggerStay = 0.01f;
constexpr float kCollisionBegin = 0.02f;
constexpr float kCollisionStay = 0.04f;
// A point this far inside or on a shape counts as overlapping it.
constexpr float kOverlapSlop = 1.0e-4f;
// Float precision along a ray is lost beyond this.
constexpr float kMaxReach = 100000.0f;
constexpr float kInertRadius = 0.1f;
// A ray's broadphase walk goes out in stretches (see Raycast).
constexpr float kFirstStretch = 8.0f;
constexpr float kStretchOverlap = 0.05f;

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat toQuat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

btTransform frameOf(const Transform& t) {
    const Quat r = t.rotation();
    return btTransform(toBt(glm::normalize(r)), toBt(t.position()));
}

bool finitePose(const Transform& t) {
    const Quat r = t.rotation();
    return isFinite(t.position()) && isFinite(r) && glm::dot(r, r) > 1.0e-12f;
}

bool isIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    const float angle = 2.0f * std::acos(std::clamp(std::abs(q.w()), 0.0f, 1.0f));
    return t.getOrigin().length2() < 1.0e-12f && angle < 1.0e-5f;
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1.0e-12f && isIdentity(a.inverseTimes(b));
}

// GameObject::activeInHierarchy, inline: every query asks it of every collider.
bool activeUp(const GameObject& o) {
    if (!o.activeSelf()) return false;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

bool takesPart(const Collider& c) { return !c.isDestroyed() && c.enabled && activeUp(c.gameObject()); }

const ObjectTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

const ObjectTag* tagOf(const btBroadphaseProxy* proxy) {
    return tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

ColliderRecord* resolve(const ObjectTag& t, int index) {
    if (t.collider) return t.collider;
    if (!t.body) return nullptr;
    const auto& owners = t.body->pieceOwners;
    if (owners.size() == 1) return owners[0];
    if (index >= 0 && static_cast<std::size_t>(index) < owners.size()) return owners[static_cast<std::size_t>(index)];
    return nullptr;
}

// Which pairs Bullet should look at: a trigger with anything when at least one side is on
// a rigid body; two solids when at least one side is a dynamic body. Nothing within one body.
bool contactAllowed(const ObjectTag& a, const ObjectTag& b) {
    if (a.inert || b.inert) return false;
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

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
// that leaves one shape test per ray where the stretch meets several zombies.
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
            btCollisionWorld::rayTestSingle(from, to, c.object, c.object->getCollisionShape(), c.object->getWorldTransform(),
                                            result);
        }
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

std::unique_ptr<btCollisionShape> makeShape(const ShapePiece& p) {
    switch (p.kind) {
    case ShapePiece::Kind::Box: return std::make_unique<btBoxShape>(toBt(p.halfExtents));
    case ShapePiece::Kind::Sphere: return std::make_unique<btSphereShape>(p.radius);
    case ShapePiece::Kind::Capsule: return std::make_unique<btCapsuleShape>(p.radius, 2.0f * p.halfHeight);
    }
    return std::make_unique<btSphereShape>(p.radius);
}

// Creation order of colliders: their objects' creation, then the order they joined the world.
std::tuple<std::uint64_t, std::uint32_t> orderOf(const ColliderRecord& r) {
    return {r.collider->gameObject().creationOrder(), r.serial};
}

// The components of an object as they are now: handlers may add or destroy components.
std::vector<Component*> receivers(const GameObject& o) {
    std::vector<Component*> out;
    out.reserve(o.components().size());
    for (const auto& c : o.components()) out.push_back(c.get());
    return out;
}

void deliverTrigger(Collider& self, Collider& other) {
    // The collider's own object hears it, and so does its body's object when that is another.
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        for (Component* c : receivers(*o)) {
            if (!takesPart(self) || !takesPart(other)) return;
            if (!c->isDestroyed() && c->isActiveAndEnabled()) c->OnTriggerEnter(other);
        }
    }
}

void deliverCollision(Collider& self, Collider& other, const Vec3& point, const Vec3& normalTowardSelf,
                      const Vec3& selfVelocity, const Vec3& otherVelocity) {
    Rigidbody* selfBody = self.attachedRigidbody();
    GameObject& receiver = selfBody ? selfBody->gameObject() : self.gameObject();
    for (Component* c : receivers(receiver)) {
        if (!takesPart(self) || !takesPart(other)) return;
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        // Built for each call: an earlier handler may have taken the other's body away.
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
        collision.thisCollider = &self;
        collision.point = point;
        collision.normal = normalTowardSelf;
        collision.relativeVelocity = otherVelocity - selfVelocity;
        c->OnCollisionEnter(collision);
    }
}

struct BeginEvent {
    Collider* first = nullptr; // the earlier created of the two
    Collider* second = nullptr;
    std::tuple<std::uint64_t, std::uint32_t> firstOrder;
    std::tuple<std::uint64_t, std::uint32_t> secondOrder;
    bool trigger = false;
    Vec3 point{0.0f};
    Vec3 normalTowardFirst{0.0f};
    Vec3 firstVelocity{0.0f};
    Vec3 secondVelocity{0.0f};
};

} // namespace

// ---------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    Impl(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~Impl();

    // Queries and steps start here: every transform, flag and field as it is now.
    void sync();
    void step(float dt);

    // What changed about a listed record (pose, activity, fields), marked on it; the record
    // is queued for Bullet.
    void noteChanges(ColliderEntry& e, bool alive);
    void noteChanges(BodyEntry& e, bool alive);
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
    btTransform bodyFrame(const BodyRecord& b) const { return frameOf(b.rigidbody->transform()); }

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
    std::vector<RayCandidate> rayCandidates; // a ray's scratch, kept to spare an allocation per ray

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

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, const PhysicsSettings& settings)
    : self(owner), syncBeforeQueries(settings.syncBeforeQueries), dispatcher(&configuration),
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
// Sync: one pass over bodies and one over colliders that only compares; work only where
// something changed.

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
        if (!e.pending && alive == e.alive &&
            (!alive || (e.watch.check() == PoseWatch::kNone && BodyParams::of(rb) == e.record->params))) {
            continue;
        }
        noteChanges(e, alive);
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
        if (!e.pending && alive == e.alive &&
            (!alive || (e.watch.check() == PoseWatch::kNone && e.geometry.matches(c)))) {
            continue;
        }
        noteChanges(e, alive);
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

void PhysicsWorld::Impl::noteChanges(BodyEntry& e, bool alive) {
    BodyRecord& b = *e.record;
    const GameObject& go = *e.object;
    e.pending = false;
    e.alive = alive;
    if (alive) {
        const unsigned change = e.watch.check();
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

void PhysicsWorld::Impl::noteChanges(ColliderEntry& e, bool alive) {
    ColliderRecord& c = *e.record;
    const GameObject& go = *e.object;
    e.pending = false;
    e.alive = alive;
    if (alive) {
        const unsigned change = e.watch.check();
        if (change != PoseWatch::kNone) {
            if (change & PoseWatch::kParent) c.ownerDirty = true;
            e.watch.capture(go.transform(), c.owner ? &c.owner->rigidbody->transform() : nullptr);
            c.poseOk = finitePose(go.transform());
            c.moved = true;
        }
        if (!e.geometry.matches(*e.collider)) c.shapeDirty = true;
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

// ---------------------------------------------------------------------------------------
// Bullet objects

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
    world.updateSingleAabb(b.body.get());
    moveRiders(b);
}

void PhysicsWorld::Impl::moveRiders(BodyRecord& b) {
    for (ColliderRecord* m : b.members) {
        if (!m->inWorld) continue;
        m->object->setWorldTransform(b.body->getWorldTransform() * m->rel);
        world.updateSingleAabb(m->object.get());
    }
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Impl::step(float dt) {
    sync();
    for (BodyEntry& e : bodies) {
        BodyRecord& b = *e.record;
        b.preStepVelocity = b.inWorld && !b.params.kinematic ? toVec(b.body->getLinearVelocity()) : Vec3{0.0f};
    }
    // No sub-steps: the engine's fixed step is the physics step.
    world.stepSimulation(dt, 0, dt);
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

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, bool inStretches) {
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
    if (!inStretches) impl_->world.rayTest(from, to, ray);
    StretchRayCallback stretches(from, to, ray, impl_->rayCandidates);
    // Stretches of 8 m, then doubling, until one holds the nearest hit so far: nothing
    // beyond it can be nearer. Each stretch starts a little before the last one ended, so
    // a body whose box just touches the seam is not lost to rounding on both sides of it.
    float start = 0.0f;
    for (float end = std::min(kFirstStretch, reach); inStretches; end = std::min(2.0f * end, reach)) {
        stretches.cover(*impl_->world.getBroadphase(), toBt(origin + dir * start), toBt(origin + dir * end));
        if (end >= reach || (ray.hit && ray.m_closestHitFraction * reach <= end)) break;
        start = std::max(0.0f, end - kStretchOverlap);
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

// ---------------------------------------------------------------------------------------
// Body motion, for Rigidbody

namespace {
bool dynamicInWorld(const BodyRecord& b) { return b.inWorld && !b.params.kinematic; }
} // namespace

Vec3 PhysicsWorld::velocity(const Rigidbody& rb) const {
    const BodyRecord& b = *rb.record_;
    if (rb.isKinematic) return Vec3{0.0f};
    return dynamicInWorld(b) ? toVec(b.body->getLinearVelocity()) : b.velocity;
}

void PhysicsWorld::setVelocity(const Rigidbody& rb, const Vec3& v) {
    BodyRecord& b = *rb.record_;
    if (rb.isKinematic || !isFinite(v)) return;
    if (dynamicInWorld(b)) {
        b.body->setLinearVelocity(toBt(v));
        b.body->activate(true);
    } else {
        b.velocity = v;
    }
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& rb) const {
    const BodyRecord& b = *rb.record_;
    if (rb.isKinematic || rb.freezeRotation) return Vec3{0.0f};
    return dynamicInWorld(b) ? toVec(b.body->getAngularVelocity()) : b.angularVelocity;
}

void PhysicsWorld::setAngularVelocity(const Rigidbody& rb, const Vec3& w) {
    BodyRecord& b = *rb.record_;
    if (rb.isKinematic || rb.freezeRotation || !isFinite(w)) return;
    if (dynamicInWorld(b)) {
        b.body->setAngularVelocity(toBt(w));
        b.body->activate(true);
    } else {
        b.angularVelocity = w;
    }
}

void PhysicsWorld::addForce(const Rigidbody& rb, const Vec3& f, ForceMode mode) {
    BodyRecord& b = *rb.record_;
    if (rb.isKinematic || !isFinite(f)) return;
    const float mass = dynamicInWorld(b) ? b.params.mass : BodyParams::of(rb).mass;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        const Vec3 force = mode == ForceMode::Force ? f : f * mass;
        if (!isFinite(force)) return;
        if (dynamicInWorld(b)) {
            b.body->applyCentralForce(toBt(force));
            b.body->activate(true);
        } else {
            b.force += force;
        }
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        const Vec3 change = mode == ForceMode::Impulse ? f / mass : f;
        if (!isFinite(change)) return;
        if (dynamicInWorld(b)) {
            b.body->setLinearVelocity(b.body->getLinearVelocity() + toBt(change));
            b.body->activate(true);
        } else {
            b.velocity += change;
        }
        break;
    }
    }
}

void* PhysicsWorld::nativeCollisionWorld() { return static_cast<btCollisionWorld*>(&impl_->world); }

} // namespace zt
