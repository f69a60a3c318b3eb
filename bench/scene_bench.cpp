// Scene loads of the shipped game: the frame that builds a scene from its file (templates,
// fields, references), retires the old one and wakes the new, then the frame's own work.
// Measured from the main menu to each scene of the build list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchTempFolder.h"
#include "game/GameRuntime.h"
#include "headless/ScriptRunner.h"

namespace {

using namespace zt;

using bench::TempFolder;

void BM_SceneLoad(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    TempFolder save;
    if (save.path().empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    RuntimeSettings settings;
    settings.assetsDir = GameRuntime::defaultAssetsDir();
    settings.saveDir = save.path();
    settings.storeKey = "scene-bench-key";
    settings.report = [&state](const std::string& line) { state.SkipWithError(line.c_str()); };
    auto made = GameRuntime::create(settings);
    if (!made.ok()) {
        state.SkipWithError(made.message().c_str());
        return;
    }
    std::unique_ptr<GameRuntime> game = std::move(made.value());
    if (Status s = game->start(); !s.ok()) {
        state.SkipWithError(s.message().c_str());
        return;
    }
    Engine& engine = game->engine();
    for (auto _ : state) {
        engine.scenes().LoadScene(index);
        game->tick(ScriptRunner::kFrame);
        state.PauseTiming();
        if (engine.scenes().GetActiveScene().buildIndex != index) {
            state.SkipWithError("the scene did not load");
            return;
        }
        engine.scenes().LoadScene(0);
        game->tick(ScriptRunner::kFrame);
        state.ResumeTiming();
    }
}
// The main menu, every level, and the other screens.
BENCHMARK(BM_SceneLoad)->ArgName("scene")->DenseRange(0, 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
