/*
 * Builds the world the steering tests run in. The constructor hands physics, clips, audio and
 * animator modules to the engine, which owns them while the fixture keeps references, and then
 * defines the animator controllers by name. The helpers assemble tagged objects from colliders,
 * bodies and animators, and a test moves time on only through the tick helpers or the engine
 * itself. The two assertion helpers at the end put the offending vectors into the failure message.
 */
#include "actors/ActorScene.h"

#include <cmath>
#include <memory>

#include <glm/gtx/string_cast.hpp>

#include "actors/LookAtFollowTagHuman.h"
#include "game/GameClips.h"
#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zt::actortest {

namespace {

const char* kZombieController = R"({
  "parameters": [ { "name": "isRunning", "type": "trigger" }, { "name": "isIdle", "type": "trigger" } ],
  "states": [ { "name": "Idle" } ]
})";
const char* kHumanTriggers = R"({
  "parameters": [ { "name": "isWalking", "type": "trigger" }, { "name": "isIdle", "type": "trigger" } ],
  "states": [ { "name": "Idle" } ]
})";
// The same parameter names as in the trigger version but declared as bools, because the two human
// steerings signal their animators in different ways.
const char* kHumanBools = R"({
  "parameters": [ { "name": "isWalking", "type": "bool" }, { "name": "isIdle", "type": "bool" } ],
  "states": [ { "name": "Idle" } ]
})";
const char* kSpeed = R"({
  "parameters": [ { "name": "Speed", "type": "float" } ],
  "states": [ { "name": "Idle" } ]
})";

// Gives the module to the engine and returns it by its concrete type, so that reference members
// can be bound in the initializer list.
template <class T>
T& module(Engine& engine, std::unique_ptr<T> m) {
    return engine.addModule(std::move(m));
}

} // namespace

// Members are initialized in the order the class declares them, not the order written here. The
// modules need dir and engine to exist first, and recorder must be declared before audio: its
// nullptr default would otherwise overwrite the pointer stored by the lambda.
ActorScene::ActorScene()
    : physics(module(engine, std::make_unique<PhysicsWorld>())),
      clips(module(engine, GameClips::makeBank())),
      audio(module(engine, [this] {
          auto backend = std::make_unique<RecordingAudioBackend>();
          // Taken before the move, since the unique_ptr is empty afterwards. The audio system owns
          // the backend, so this pointer is for looking only and must not be deleted.
          recorder = backend.get();
          return std::make_unique<AudioSystem>(engine, std::move(backend));
      }())),
      animators(module(engine, std::make_unique<AnimatorControllers>(engine, dir.path()))) {
    // These checks are non-fatal because gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(animators.define("zombie", kZombieController).ok());
    EXPECT_TRUE(animators.define("human_triggers", kHumanTriggers).ok());
    EXPECT_TRUE(animators.define("human_bools", kHumanBools).ok());
    EXPECT_TRUE(animators.define("speed", kSpeed).ok());
}

void ActorScene::steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(Time::kFixedStep);
}

void ActorScene::frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(1.0f / 60.0f);
}

GameObject& ActorScene::object(const std::string& name, const Vec3& position, const std::string& tag) {
    GameObject& o = engine.CreateObject(name);
    o.setTag(tag);
    o.transform().localPosition = position;
    return o;
}

BoxCollider& ActorScene::box(GameObject& o, const Vec3& size, bool trigger) {
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

CapsuleCollider& ActorScene::capsule(GameObject& o, bool trigger) {
    auto& c = o.AddComponent<CapsuleCollider>();
    // With this radius, a capsule touches a 1 m wide block once their centres are less than 0.4 +
    // 0.5 = 0.9 m apart; tests that push blocks against a zombie depend on it.
    c.radius = 0.4f;
    c.height = 1.8f;
    c.isTrigger = trigger;
    return c;
}

Rigidbody& ActorScene::body(GameObject& o, bool kinematic) {
    auto& b = o.AddComponent<Rigidbody>();
    b.isKinematic = kinematic;
    // The town has no ground, so gravity would make the body fall. Frozen rotation keeps contacts
    // from tipping it, which leaves turning to the steering.
    b.useGravity = false;
    b.freezeRotation = true;
    b.mass = 70.0f;
    return b;
}

Animator& ActorScene::animator(GameObject& o, const std::string& controller) {
    auto& a = o.AddComponent<Animator>();
    a.controller = controller;
    return a;
}

GameObject& ActorScene::zombie(const Vec3& position, bool solid) {
    GameObject& z = object("Zombie", position, "Zombie");
    animator(z, "zombie");
    // Without a collider the zombie cannot be hit by rays and makes no contacts, so its motion is
    // the steering's alone.
    if (solid) {
        capsule(z);
        body(z, false);
    }
    z.AddComponent<LookAtFollowTagHuman>();
    return z;
}

GameObject& ActorScene::human(const Vec3& position, const std::string& name) {
    GameObject& h = object(name, position, "Human");
    capsule(h);
    return h;
}

GameObject& ActorScene::block(const Vec3& position, const std::string& tag, const Vec3& size) {
    GameObject& b = object(tag.empty() ? "Block" : tag, position, tag);
    box(b, size);
    return b;
}

::testing::AssertionResult Facing(const Vec3& forward, const Vec3& direction, float tolerance) {
    const Vec3 want = glm::normalize(direction);
    // For small angles the distance between two unit vectors is about the angle in radians, so a
    // tolerance of 1e-4 is roughly 0.006 degrees. A zero direction normalizes to NaN, which the
    // isfinite test turns into a failure.
    const float miss = glm::length(forward - want);
    if (std::isfinite(miss) && miss <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "forward " << glm::to_string(forward) << " but toward "
                                         << glm::to_string(want) << " (off by " << miss << ")";
}

::testing::AssertionResult Finite(const Transform& t) {
    if (isFinite(t.position()) && isFinite(t.rotation())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "position " << glm::to_string(t.position()) << " rotation "
                                         << glm::to_string(t.rotation());
}

} // namespace zt::actortest
