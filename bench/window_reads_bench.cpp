// What the window reads of the game every frame of a level, on the shipped data after two
// seconds of play (zombies chasing, the HUD up): the effects' gathering of cameras,
// particles, sprites, holes, world images, the weapon and the scope (client builds only),
// the UI's draw list, a label looked up by name as the bot reads the gold, and one
// component found by class, walking the objects and through the engine's index.
// Levels 1 (the town) and 14 (the most zombies).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "BenchTempFolder.h"
#include "combat/Scope.h"
#include "game/GameRuntime.h"
#include "headless/ScriptRunner.h"
#include "platform/ui/UiSystem.h"
#if defined(ZEDTOWN_CLIENT)
#include "client/effects/EffectsScene.h"
#endif

namespace {

using namespace zt;

using bench::TempFolder;

// The game with `level` loaded and two seconds of it run.
std::unique_ptr<GameRuntime> levelRunning(const std::string& saveDir, int level, benchmark::State& state) {
    RuntimeSettings settings;
    settings.assetsDir = GameRuntime::defaultAssetsDir();
    settings.saveDir = saveDir;
    settings.storeKey = "window-reads-bench-key";
    settings.report = [&state](const std::string& line) { state.SkipWithError(line.c_str()); };
    auto game = GameRuntime::create(settings);
    if (!game.ok()) {
        state.SkipWithError(game.message().c_str());
        return nullptr;
    }
    if (Status s = game.value()->start(); !s.ok()) {
        state.SkipWithError(s.message().c_str());
        return nullptr;
    }
    game.value()->engine().scenes().LoadScene(level);
    for (int i = 0; i < 120; ++i) game.value()->tick(ScriptRunner::kFrame);
    return std::move(game.value());
}

using Read = void (*)(Engine&);

// One read per iteration, on a level running as the player finds it.
void readEachFrame(benchmark::State& state, Read read) {
    TempFolder save;
    if (save.path().empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    auto game = levelRunning(save.path(), static_cast<int>(state.range(0)), state);
    if (!game) return;
    Engine& engine = game->engine();
    state.counters["objects"] = static_cast<double>(engine.liveObjectCount());
    for (auto _ : state) read(engine);
}

#if defined(ZEDTOWN_CLIENT)
void effectsSceneCollect(Engine& engine) {
    static EffectsScene scene; // keeps its lists' storage, as the window's does
    scene.collect(engine);
    benchmark::DoNotOptimize(scene.effects().size());
}
#endif

void uiDrawList(Engine& engine) { benchmark::DoNotOptimize(UiSystem::drawList(engine, Vec2{1280.0f, 720.0f}).size()); }

void findLabel(Engine& engine) { benchmark::DoNotOptimize(UiSystem::findText(engine, "goldUI")); }

void scopeByWalk(Engine& engine) { benchmark::DoNotOptimize(engine.FindObjectOfType<Scope>()); }

void scopeByIndex(Engine& engine) { benchmark::DoNotOptimize(engine.FirstOfType<Scope>()); }

} // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, Read> reads[] = {
#if defined(ZEDTOWN_CLIENT)
        {"BM_EffectsSceneCollect", effectsSceneCollect},
#endif
        {"BM_UiDrawList", uiDrawList},
        {"BM_FindLabel", findLabel},
        {"BM_ScopeByWalk", scopeByWalk},
        {"BM_ScopeByIndex", scopeByIndex},
    };
    for (const auto& [name, read] : reads) {
        benchmark::RegisterBenchmark(name, readEachFrame, read)
            ->ArgName("level")
            ->Arg(1)
            ->Arg(14)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
