/*
 * Runs one scripted scene in separate engines and demands identical results, down to the bits of
 * each position and rotation. The script mixes movement in fixed steps, movement driven by game
 * time, and a routine that spawns and destroys objects. Afterwards the live transforms are folded
 * into one hash, which is compared together with the object and spawn counts.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace zt::coretest {
namespace {

// Walks forward and turns, in fixed steps.
class Walker : public ComponentOf<Walker> {
public:
    float speed = 1.0f;
    float turnDegreesPerSecond = 30.0f;
    void FixedUpdate() override {
        const float dt = engine().time().deltaTime();
        // Moving comes before turning, so each step follows the heading left by the previous one.
        // Swapping the two lines would change the path and the hash.
        transform().Translate({0.0f, 0.0f, speed * dt});
        transform().Rotate({0.0f, turnDegreesPerSecond * dt, 0.0f});
    }
};

// Turns toward its target and closes in, in fixed steps.
class Chaser : public ComponentOf<Chaser> {
public:
    Ref<GameObject> target;
    float speed = 2.0f;
    void FixedUpdate() override {
        GameObject* t = target.get();
        if (!t) return;
        const Vec3 to = t->transform().position();
        transform().LookAt(to);
        // Covers a fraction of the remaining distance: at speed 2 and a 0.02 s step, 4 percent.
        // The target is a world position written as a local one, which fits objects without a
        // parent, like those in the script.
        transform().localPosition = lerp(transform().localPosition, to, speed * engine().time().deltaTime());
    }
};

// Bobs with game time, every frame.
class Bobber : public ComponentOf<Bobber> {
public:
    float height = 0.5f;
    void Update() override {
        Vec3 at = transform().localPosition;
        // Height is computed from the clock, not added up, so it holds still during the pause.
        at.y = height * static_cast<float>(std::sin(engine().time().time() * 3.0));
        transform().localPosition = at;
    }
};

// Every half second of game time makes a walker from its template; each lives two seconds.
class Spawner : public ComponentOf<Spawner> {
public:
    GameObject* prefab = nullptr;
    int made = 0;
    void Start() override { StartRoutine(Spawn()); }
    Routine Spawn() {
        for (;;) {
            co_await Wait{0.5f};
            // Heading and speed depend only on the count, never on a random draw: walker 8 gets
            // 376 degrees and speed 0.5 + 0.1 * 1 = 0.6.
            const float angle = static_cast<float>(made) * 47.0f;
            GameObject& w = engine().Instantiate(*prefab, transform().position(), eulerDegrees({0.0f, angle, 0.0f}));
            w.GetComponent<Walker>()->speed = 0.5f + 0.1f * static_cast<float>(made % 7);
            engine().Destroy(w, 2.0f);
            ++made;
        }
    }
};

// FNV-1a hash. Taking the running value as a parameter lets calls be chained, so the order of the
// data matters.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t hashTransforms(const Engine& engine) {
    std::uint64_t h = 14695981039346656037ull;
    for (const GameObject* o : engine.objects()) {
        if (o->isDestroyed()) continue;
        const Transform& t = o->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        // Hashing the raw float bytes makes even a difference in the last bit show.
        const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        h = fnv(h, o->name().data(), o->name().size());
        h = fnv(h, values, sizeof values);
    }
    return h;
}

struct ScriptResult {
    std::uint64_t hash;
    std::size_t objects;
    int spawned;
};

// The same script every time: uneven frames, a pause, a change of target mid-run.
ScriptResult runScript(int frames) {
    Engine engine;
    GameObject& prefab = engine.CreateTemplate("Walker");
    prefab.AddComponent<Walker>();

    GameObject& human = engine.CreateObject("Human");
    human.AddComponent<Walker>().turnDegreesPerSecond = -45.0f;
    human.AddComponent<Bobber>();
    GameObject& van = engine.CreateObject("Van");
    van.transform().localPosition = {20.0f, 0.0f, -5.0f};
    Walker& vanWalker = van.AddComponent<Walker>();
    vanWalker.speed = 4.0f;
    vanWalker.turnDegreesPerSecond = 12.0f;
    for (int i = 0; i < 5; ++i) {
        GameObject& z = engine.CreateObject("Zombie" + std::to_string(i));
        z.transform().localPosition = {static_cast<float>(i) * 3.0f - 6.0f, 0.0f, 10.0f};
        Chaser& c = z.AddComponent<Chaser>();
        c.target = human;
        c.speed = 0.2f + 0.05f * static_cast<float>(i);
    }
    Spawner& spawner = engine.CreateObject("Spawner").AddComponent<Spawner>();
    spawner.prefab = &prefab;

    // Five frames add up to about 0.124 s. Of the 600 frames 30 are paused, which leaves about
    // 14.1 s of game time, enough for well over ten spawns at half-second waits.
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f, 1.0f / 60.0f, 0.05f};
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == 200) engine.time().setTimeScale(0.0f);
        if (frame == 230) engine.time().setTimeScale(1.0f);
        if (frame == 300) {
            for (GameObject* o : engine.objects()) {
                if (auto* c = o->GetComponent<Chaser>()) c->target = van;
            }
        }
        engine.Tick(frameTimes[frame % 5]);
    }
    return {hashTransforms(engine), engine.liveObjectCount(), spawner.made};
}

TEST(EngineDeterminism, SameScriptGivesTheSameTransformsInFreshEngines) {
    const ScriptResult first = runScript(600);
    const ScriptResult second = runScript(600);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.objects, second.objects);
    EXPECT_EQ(first.spawned, second.spawned);

    // The script must move things for the comparison to mean anything.
    EXPECT_NE(runScript(0).hash, first.hash);
    // One frame less must change the hash too. The last frame lasts 0.05 s, so it holds at least
    // two fixed steps.
    EXPECT_NE(runScript(599).hash, first.hash);
    EXPECT_GT(first.spawned, 10);
}

} // namespace
} // namespace zt::coretest
