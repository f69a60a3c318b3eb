// Combat figures: one press of the AK-47 (10 rays) into a crowd of zombies, with the
// physics world brought up to date before each ray (the default) and without, at the
// weapon's full reach (2040) and at a reach that ends just behind the front row.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/Gun.h"
#include "combat/Target.h"
#include "game/GameClips.h"
#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace zt;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 2.0f;
constexpr float kCrowdStart = 10.0f; // the first row's distance from the player

// A square crowd of standing zombies (kinematic capsule, head ball on a child, Target)
// in front of the player, and the AK-47 aimed at the zombie in the middle of the front row.
struct Crowd {
    Engine engine;
    Gun* ak = nullptr;
    AudioSource* source = nullptr;
    Target* front = nullptr;

    Crowd(int zombies, bool syncBeforeQueries, float reach) {
        PhysicsSettings ps;
        ps.syncBeforeQueries = syncBeforeQueries;
        engine.addModule(std::make_unique<PhysicsWorld>(ps));
        engine.addModule(GameClips::makeBank());
        engine.addModule(std::make_unique<AudioSystem>(engine, std::make_unique<RecordingAudioBackend>(64)));

        GameObject& view = engine.CreateObject("PlayerCamera");
        view.setTag(Camera::kMainCameraTag);
        auto& camera = view.AddComponent<Camera>();
        view.transform().localPosition = Vec3{0.0f, 1.0f, 0.0f};

        GameObject& weapon = engine.CreateObject("AK-47");
        weapon.setTag("AK-47");
        source = &weapon.AddComponent<AudioSource>();
        auto& flash = weapon.AddComponent<ParticleSystem>();
        ak = &weapon.AddComponent<Gun>();
        ak->audiosource = source;
        ak->muzzleFlash = &flash;
        ak->mainCamera = &camera;
        ak->maxRayDistance = reach;

        int side = 1;
        while (side * side < zombies)
            ++side;
        for (int i = 0; i < zombies; ++i) {
            const int col = i % side - side / 2;
            const int row = i / side;
            GameObject& z = engine.CreateObject("Zombie");
            z.setTag("Zombie");
            z.transform().localPosition =
                Vec3{static_cast<float>(col) * kSpacing, 1.0f, kCrowdStart + static_cast<float>(row) * kSpacing};
            z.AddComponent<Rigidbody>().isKinematic = true;
            auto& capsule = z.AddComponent<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.6f;
            GameObject& head = engine.CreateObject("Head", &z);
            head.setTag("ZombieHead");
            head.transform().localPosition = Vec3{0.0f, 1.05f, 0.0f};
            head.AddComponent<SphereCollider>().radius = 0.25f;
            z.AddComponent<AudioSource>();
            auto& t = z.AddComponent<Target>();
            t.health = 1.0e9f;
            if (col == 0 && row == 0) front = &t;
        }
        engine.Tick(kFrame); // first frames: magazines full, zombies take their sources
        engine.Tick(kFrame);
    }
};

void BM_Ak47PressIntoCrowd(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    const bool sync = state.range(1) != 0;
    const float reach = static_cast<float>(state.range(2));
    Crowd crowd(zombies, sync, reach);
    for (auto _ : state) {
        crowd.ak->Shoot();
        state.PauseTiming();
        // Every press spends 10 cartridges and hits the front zombie 10 times; put both
        // back so every press measures the same work.
        crowd.ak->currentAmmo = crowd.ak->maxAmo;
        crowd.ak->danototal = 0.0f;
        crowd.front->health = 1.0e9f;
        crowd.source->Stop();
        state.ResumeTiming();
    }
    if (crowd.ak->vTag != "Zombie") state.SkipWithError("the press did not hit the crowd");
    state.counters["rays"] =
        benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(sync ? "sync before each ray" : "no sync before rays");
}
BENCHMARK(BM_Ak47PressIntoCrowd)
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}, {2040, 12}})
    ->ArgNames({"zombies", "sync", "reach"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
