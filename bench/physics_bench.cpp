// Physics figures: rays in a town-sized static world through our Raycast and through bare
// Bullet on the very same world, rays among a crowd of bodies, and one physics step with
// 10 to 10,000 walking zombie capsules.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldProbe.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace zt;

// The same rays on every machine and library (std distributions differ between them).
class Rays {
public:
    explicit Rays(std::uint64_t seed) : state_(seed) {}
    float uniform(float lo, float hi) {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return lo + (hi - lo) * static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state_;
};

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit
};

constexpr float kReach = 200.0f;
constexpr std::size_t kRayCount = 4096;

std::vector<Ray> makeRays(std::uint64_t seed, float spread, float centreZ) {
    Rays rng(seed);
    std::vector<Ray> rays;
    rays.reserve(kRayCount);
    while (rays.size() < kRayCount) {
        const Vec3 origin{rng.uniform(-spread, spread), rng.uniform(1.0f, 20.0f), centreZ + rng.uniform(-spread, spread)};
        const Vec3 d{rng.uniform(-1.0f, 1.0f), rng.uniform(-0.3f, 0.05f), rng.uniform(-1.0f, 1.0f)};
        if (glm::length(d) < 0.1f) continue;
        rays.push_back({origin, glm::normalize(d)});
    }
    return rays;
}

void addGround(Engine& engine) {
    GameObject& ground = engine.CreateObject("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider>().size = {1000, 1, 1000};
}

PhysicsSettings settingsWith(bool syncBeforeQueries) {
    PhysicsSettings s;
    s.syncBeforeQueries = syncBeforeQueries;
    return s;
}

// Ground 1000 x 1 x 1000 and 100 buildings 10 x 10 x 10 on a 30 m grid, all static.
struct Town {
    Engine engine;
    PhysicsWorld& world;
    std::vector<Ray> rays = makeRays(1, 150.0f, 0.0f);

    explicit Town(bool syncBeforeQueries)
        : world(engine.addModule(std::make_unique<PhysicsWorld>(settingsWith(syncBeforeQueries)))) {
        addGround(engine);
        for (int i = 0; i < 10; ++i) {
            for (int k = 0; k < 10; ++k) {
                GameObject& b = engine.CreateObject("Building");
                b.setTag("Fixo");
                b.transform().localPosition = {-135.0f + 30.0f * static_cast<float>(i), 5.0f, -135.0f + 30.0f * static_cast<float>(k)};
                b.AddComponent<BoxCollider>().size = {10, 10, 10};
            }
        }
        world.SyncTransforms();
    }
    // One town of each kind for the whole run.
    static Town& get(bool syncBeforeQueries = true) {
        static Town synced(true);
        static Town unsynced(false);
        return syncBeforeQueries ? synced : unsynced;
    }
};

std::size_t oursOverRays(PhysicsWorld& world, const std::vector<Ray>& rays) {
    std::size_t hits = 0;
    for (const Ray& r : rays) {
        auto hit = world.Raycast(r.origin, r.direction, kReach);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    return hits;
}

std::size_t bareOverRays(const PhysicsWorldProbe& probe, const std::vector<Ray>& rays) {
    std::size_t hits = 0;
    for (const Ray& r : rays) {
        auto f = probe.bareRayTest(r.origin, r.origin + r.direction * kReach);
        hits += f.has_value();
        benchmark::DoNotOptimize(f);
    }
    return hits;
}

// Argument: whether each query first syncs the world with the transforms (the default).
void BM_TownRaycast_Ours(benchmark::State& state) {
    Town& town = Town::get(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(oursOverRays(town.world, town.rays));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * town.rays.size()));
}
BENCHMARK(BM_TownRaycast_Ours)->ArgName("sync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TownRaycast_BareBullet(benchmark::State& state) {
    Town& town = Town::get();
    const PhysicsWorldProbe probe(town.world);
    for (auto _ : state) benchmark::DoNotOptimize(bareOverRays(probe, town.rays));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * town.rays.size()));
}
BENCHMARK(BM_TownRaycast_BareBullet)->Unit(benchmark::kMicrosecond);

// What every query pays first: checking the whole world against the transforms.
void BM_TownSync(benchmark::State& state) {
    Town& town = Town::get();
    for (auto _ : state) town.world.SyncTransforms();
}
BENCHMARK(BM_TownSync);

// Both paths in turn over the same rays, so that the ratio comes from one run of one
// process: "ratio" is our time over bare Bullet's.
void BM_TownRaycast_OverheadRatio(benchmark::State& state) {
    Town& town = Town::get(state.range(0) != 0);
    const PhysicsWorldProbe probe(town.world);
    if (oursOverRays(town.world, town.rays) != bareOverRays(probe, town.rays)) {
        state.SkipWithError("our rays and Bullet's disagree on what they hit");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(oursOverRays(town.world, town.rays));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(bareOverRays(probe, town.rays));
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    const double rays = static_cast<double>(state.iterations()) * static_cast<double>(town.rays.size());
    state.counters["ours_ns_per_ray"] = 1e9 * ours / rays;
    state.counters["bare_ns_per_ray"] = 1e9 * bare / rays;
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_TownRaycast_OverheadRatio)->ArgName("sync")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// N walking zombies: dynamic capsules (radius 0.4, height 1.8, mass 70, rotation locked) on
// a 2 m grid on the ground, each given a forward velocity before every step.
struct Crowd {
    Engine engine;
    PhysicsWorld& world;
    std::vector<Rigidbody*> zombies;

    explicit Crowd(int count, bool syncBeforeQueries = true)
        : world(engine.addModule(std::make_unique<PhysicsWorld>(settingsWith(syncBeforeQueries)))) {
        addGround(engine);
        int side = 1;
        while (side * side < count) ++side;
        const float half = static_cast<float>(side - 1);
        for (int i = 0; i < count; ++i) {
            GameObject& z = engine.CreateObject("Zombie");
            z.setTag("Zombie");
            z.transform().localPosition = {2.0f * static_cast<float>(i % side) - half, 0.9f,
                                           -300.0f + 2.0f * static_cast<float>(i / side) - half};
            auto& c = z.AddComponent<CapsuleCollider>();
            c.radius = 0.4f;
            c.height = 1.8f;
            auto& rb = z.AddComponent<Rigidbody>();
            rb.mass = 70.0f;
            rb.freezeRotation = true;
            zombies.push_back(&rb);
        }
        for (int i = 0; i < 20; ++i) step();
    }
    void walk() {
        for (Rigidbody* rb : zombies) rb->setVelocity({0.0f, rb->velocity().y, 0.5f});
    }
    void step() {
        walk();
        engine.Tick(Time::kFixedStep);
    }
};

void BM_CrowdStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    for (auto _ : state) crowd.step();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.counters["us_per_zombie"] =
        benchmark::Counter(static_cast<double>(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdStep)->ArgName("zombies")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Rays among the crowd. With the default sync before each query, every ray first checks
// every body's transform, so this is what a step's probing rays cost as the crowd grows;
// with sync:0 the rays see the world as of the last step.
void BM_CrowdRaycast_Ours(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::vector<Ray> rays = makeRays(2, 100.0f, -300.0f);
    for (auto _ : state) benchmark::DoNotOptimize(oursOverRays(crowd.world, rays));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rays.size()));
}
BENCHMARK(BM_CrowdRaycast_Ours)
    ->ArgNames({"zombies", "sync"})
    ->ArgsProduct({{10, 100, 1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

void BM_CrowdRaycast_BareBullet(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    const PhysicsWorldProbe probe(crowd.world);
    const std::vector<Ray> rays = makeRays(2, 100.0f, -300.0f);
    for (auto _ : state) benchmark::DoNotOptimize(bareOverRays(probe, rays));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rays.size()));
}
BENCHMARK(BM_CrowdRaycast_BareBullet)->ArgName("zombies")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What every query pays first in a crowd: checking every zombie's body and collider against
// its transform (nothing has moved since the last step).
void BM_CrowdSync(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.world.SyncTransforms();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CrowdSync)->ArgName("zombies")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One shot at a weapon's full reach (2040 m) down the crowd, from 5 m in front of it at
// chest height along a row: the first zombie is hit, but a single cast would walk the
// broadphase through every body along the whole reach.
void BM_CrowdLongRay(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    int side = 1;
    while (side * side < state.range(0)) ++side;
    const float half = static_cast<float>(side - 1);
    const Vec3 origin{0.1f - half, 1.2f, -300.0f - half - 5.0f};
    const Vec3 direction{0.0f, 0.0f, 1.0f};
    if (!crowd.world.Raycast(origin, direction, 2040.0f)) {
        state.SkipWithError("the shot down the crowd hit nothing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(crowd.world.Raycast(origin, direction, 2040.0f));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CrowdLongRay)->ArgNames({"zombies", "sync"})->ArgsProduct({{1000, 10000}, {1, 0}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
