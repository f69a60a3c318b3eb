#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/AnimatorControllers.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/ClipBank.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TempDir.h"

namespace zt {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Rigidbody;
} // namespace zt

namespace zt::actortest {

// A town for the steering tests: a fresh engine per case with the real physics, sounds
// (recorded) and animators whose controllers declare the parameters the actors drive and
// have no transitions, so a fired trigger stays set until the test resets it.
class ActorScene : public ::testing::Test {
protected:
    ActorScene();

    // One physics step per call (a frame of exactly one fixed step).
    void steps(int count = 1);
    // Frames of 1/60 s.
    void frames(int count);

    GameObject& object(const std::string& name, const Vec3& position, const std::string& tag = GameObject::kUntagged);
    BoxCollider& box(GameObject& o, const Vec3& size, bool trigger = false);
    CapsuleCollider& capsule(GameObject& o, bool trigger = false);
    Rigidbody& body(GameObject& o, bool kinematic);
    // An animator playing one of the controllers below: "zombie", "human_triggers",
    // "human_bools", "speed".
    Animator& animator(GameObject& o, const std::string& controller);

    // A zombie as the scenes make it: tagged "Zombie", with its animator and steering.
    // With `solid`, a dynamic upright capsule body that feels no gravity.
    GameObject& zombie(const Vec3& position, bool solid = false);
    // A human the probes can see: tagged "Human", a static capsule.
    GameObject& human(const Vec3& position, const std::string& name = "Human");
    // A solid block with a tag, for the probes to meet.
    GameObject& block(const Vec3& position, const std::string& tag, const Vec3& size = Vec3{1.0f, 2.0f, 1.0f});

    test::TempDir dir;
    Engine engine;
    PhysicsWorld& physics;
    ClipBank& clips;
    RecordingAudioBackend* recorder = nullptr;
    AudioSystem& audio;
    AnimatorControllers& animators;
};

// Unit length with a tolerance, for facing checks.
::testing::AssertionResult Facing(const Vec3& forward, const Vec3& direction, float tolerance = 1e-4f);
::testing::AssertionResult Finite(const Transform& t);

} // namespace zt::actortest
