#pragma once
// The physics world's own records of its colliders and bodies, and the small conversions
// between the game's maths and Bullet's, shared by the world's source files. Included only
// by src/platform/physics/*.cpp: no game header sees a Bullet type.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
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

namespace physics_detail {

// A trigger contact begins when the shapes overlap (within 1 mm) and lasts while they are
// within 1 cm. A collision begins when Bullet's solver starts acting on the pair, within its
// contact distance of about 2 cm, so the record carries the speed of the impact rather than
// what is left of it; it lasts while Bullet keeps a point within 4 cm. Resting contacts sit
// at a hair either side of zero, well inside both.
inline constexpr float kTriggerBegin = 0.001f;
inline constexpr float kTriggerStay = 0.01f;
inline constexpr float kCollisionBegin = 0.02f;
inline constexpr float kCollisionStay = 0.04f;
// A point this far inside or on a shape counts as overlapping it.
inline constexpr float kOverlapSlop = 1.0e-4f;
// Float precision along a ray is lost beyond this.
inline constexpr float kMaxReach = 100000.0f;
inline constexpr float kInertRadius = 0.1f;

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

inline btTransform frameOf(const Transform& t) {
    const Quat r = t.rotation();
    return btTransform(toBt(glm::normalize(r)), toBt(t.position()));
}

inline bool finitePose(const Transform& t) {
    const Quat r = t.rotation();
    return isFinite(t.position()) && isFinite(r) && glm::dot(r, r) > 1.0e-12f;
}

inline bool isIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    const float angle = 2.0f * std::acos(std::clamp(std::abs(q.w()), 0.0f, 1.0f));
    return t.getOrigin().length2() < 1.0e-12f && angle < 1.0e-5f;
}

inline bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1.0e-12f && isIdentity(a.inverseTimes(b));
}

// GameObject::activeInHierarchy, inline: every query asks it of every collider.
inline bool activeUp(const GameObject& o) {
    if (!o.activeSelf()) return false;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

inline bool takesPart(const Collider& c) { return !c.isDestroyed() && c.enabled && activeUp(c.gameObject()); }

inline const ObjectTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

inline const ObjectTag* tagOf(const btBroadphaseProxy* proxy) {
    return tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

inline ColliderRecord* resolve(const ObjectTag& t, int index) {
    if (t.collider) return t.collider;
    if (!t.body) return nullptr;
    const auto& owners = t.body->pieceOwners;
    if (owners.size() == 1) return owners[0];
    if (index >= 0 && static_cast<std::size_t>(index) < owners.size()) return owners[static_cast<std::size_t>(index)];
    return nullptr;
}

// Which pairs Bullet should look at: a trigger with anything when at least one side is on
// a rigid body; two solids when at least one side is a dynamic body. Nothing within one body.
inline bool contactAllowed(const ObjectTag& a, const ObjectTag& b) {
    if (a.inert || b.inert) return false;
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.motion != Motion::Static || b.motion != Motion::Static;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
}

inline std::unique_ptr<btCollisionShape> makeShape(const ShapePiece& p) {
    switch (p.kind) {
    case ShapePiece::Kind::Box: return std::make_unique<btBoxShape>(toBt(p.halfExtents));
    case ShapePiece::Kind::Sphere: return std::make_unique<btSphereShape>(p.radius);
    case ShapePiece::Kind::Capsule: return std::make_unique<btCapsuleShape>(p.radius, 2.0f * p.halfHeight);
    }
    return std::make_unique<btSphereShape>(p.radius);
}

// Creation order of colliders: their objects' creation, then the order they joined the world.
inline std::tuple<std::uint64_t, std::uint32_t> orderOf(const ColliderRecord& r) {
    return {r.collider->gameObject().creationOrder(), r.serial};
}

} // namespace physics_detail

} // namespace zt
