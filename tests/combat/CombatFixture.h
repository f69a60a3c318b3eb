#pragma once
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/Camera.h"
#include "platform/app/Input.h"
#include "platform/core/Engine.h"
#include "platform/media/AnimatorControllers.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt {
class Animator;
class Gun;
class Target;
class ScoreManager;
class GameManager;
} // namespace zt

namespace zt::combattest {

constexpr float kFrame = 1.0f / 60.0f;

// A small level for the weapons: an engine with the real physics, sounds (recorded),
// animators, store, input and random numbers; the player's camera at the origin looking
// along +z; and short ways to put zombies, humans, walls and barrels in front of it.
// Each test case gets a fresh engine, so the singletons of the previous case read null.
class CombatFixture : public ::testing::Test {
protected:
    CombatFixture();
    ~CombatFixture() override;

    // The score keeper and the game state, with their first frame run, then the counters
    // and gold set as given (the gold also stored).
    void scoreKeeper(std::int32_t zombies, std::int32_t humans, std::int32_t gold = 0);
    ScoreManager& score() const;
    GameManager& game() const;

    // A weapon object named and tagged `key` with a source, an animator with "reloading",
    // a muzzle effect, the impact and hole templates and this camera. Made under `holder`
    // when given.
    Gun& weapon(const std::string& key, GameObject* holder = nullptr);

    struct ZombieParts {
        GameObject* body = nullptr; // tagged "Zombie", with the Target and its rigid body
        GameObject* head = nullptr; // a child tagged "ZombieHead" with a ball collider
        Target* target = nullptr;
        Animator* animator = nullptr;
    };
    // A standing zombie: a kinematic capsule 2 m tall on the ground, its head a ball on a
    // child object 0.8 m above its centre.
    ZombieParts zombie(const Vec3& position, float health = 100.0f, bool kinematic = true);
    // A human: tagged "Human", a capsule on a body (kinematic or not) and a Target.
    Target& human(const Vec3& position, float health = 100.0f, bool kinematic = true);
    // Fixed scenery tagged "Fixo": a static box.
    GameObject& wall(const Vec3& position, const Vec3& size);
    // A barrel: tagged "barril", a static box and a Target with its sound and effect.
    Target& barrel(const Vec3& position);

    // For each stored sound setting (absent, "False", "True"), sets the listener to the
    // opposite state, runs `make` (creating what reads the setting) and checks the listener
    // then holds the stored setting.
    void expectSoundSettingAppliedBy(const std::function<void()>& make);

    // Turns the camera to the centre of the object's first collider.
    void aimAt(const GameObject& object);
    void aimAlong(const Vec3& direction);

    void frames(int count);
    // Frames of 1/60 s until `seconds` of game time have passed.
    void run(float seconds);

    std::size_t played(const std::string& clip) const { return recorder->count(clip); }
    // Order of the clips started since the fixture was made.
    std::vector<std::string> playOrder() const;
    // Live objects with that name.
    std::size_t countNamed(const std::string& name) const;

    std::vector<std::string> reports;
    test::TempDir dir;
    Engine engine;
    PhysicsWorld* physics = nullptr;
    RecordingAudioBackend* recorder = nullptr;
    AudioSystem* audio = nullptr;
    AnimatorControllers* animators = nullptr;
    PrefStore* store = nullptr;
    Input* input = nullptr;
    Application* app = nullptr; // counts the vibrations asked

    Camera* camera = nullptr;
    GameObject* impactTemplate = nullptr; // named "Impact"
    GameObject* holeTemplate = nullptr;   // named "BulletHole"
};

} // namespace zt::combattest
