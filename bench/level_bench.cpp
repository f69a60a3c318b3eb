// A level as the headless game plays it: the whole runtime on the shipped data, every
// service running. Two figures: one level from its menu to its end screen played by the
// autoplay bot (what a campaign costs a level), and ten seconds of level 1 with no one
// shooting (the cost of one frame of a populated level: zombies chasing, humans running,
// vans and train driving).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "flow/SaveKeys.h"
#include "BenchTempFolder.h"
#include "PhaseCounters.h"
#include "game/GameRuntime.h"
#include "headless/AutoplayBot.h"
#include "headless/ScriptRunner.h"
#include "platform/store/PrefStore.h"

namespace {

using namespace zt;

using bench::TempFolder;

// The game from its main menu on a store in a temp folder with every level open.
std::unique_ptr<GameRuntime> startGame(const std::string& saveDir, benchmark::State& state) {
    if (saveDir.empty()) {
        state.SkipWithError("no temp folder");
        return nullptr;
    }
    RuntimeSettings settings;
    settings.assetsDir = GameRuntime::defaultAssetsDir();
    settings.saveDir = saveDir;
    settings.storeKey = "level-bench-key";
    settings.report = [&state](const std::string& line) { state.SkipWithError(line.c_str()); };
    auto game = GameRuntime::create(settings);
    if (!game.ok()) {
        state.SkipWithError(game.message().c_str());
        return nullptr;
    }
    for (int level = 2; level <= 14; ++level) game.value()->store().SetInt(SaveKeys::levelKey(level), 1);
    game.value()->store().Save();
    if (Status s = game.value()->start(); !s.ok()) {
        state.SkipWithError(s.message().c_str());
        return nullptr;
    }
    return std::move(game.value());
}

// One level played by the bot from the main menu to its end screen, on a fresh game each
// time (made outside the timing). Reports the level's game seconds and the wall time per
// game second.
void BM_LevelPlayedByBot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    bench::PhaseSpans phases; // the levels' own frames, as the bot profiles each level
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder save;
        auto game = startGame(save.path(), state);
        if (!game) return;
        std::ostringstream out, err;
        AutoplayBot::Settings settings;
        settings.firstLevel = level;
        settings.lastLevel = level;
        AutoplayBot bot(*game, out, err, settings);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int status = bot.run();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        if (status != 0 || bot.results().empty() || !bot.results()[0].won) {
            state.SkipWithError(("the bot did not win: " + err.str() + out.str()).c_str());
            return;
        }
        gameSeconds += bot.results()[0].gameSeconds;
        phases.add(bot.results()[0].phases, bot.results()[0].frames);
        game.reset();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / n;
    state.counters["ms_per_game_s"] = gameSeconds > 0.0 ? 1e3 * wallSeconds / gameSeconds : 0.0;
    phases.addCounters(state);
}
BENCHMARK(BM_LevelPlayedByBot)->ArgName("level")->Arg(1)->Arg(7)->Arg(14)->Unit(benchmark::kMillisecond);

// Ten seconds of game time in level 1 (600 frames of 1/60 s) with no shot fired; the
// figure is the cost of one frame.
void BM_Level1Frames(benchmark::State& state) {
    TempFolder save;
    auto game = startGame(save.path(), state);
    if (!game) return;
    game->engine().scenes().LoadScene(1);
    game->tick(ScriptRunner::kFrame);
    constexpr int kFrames = 600;
    bench::PhaseSpans phases;
    for (auto _ : state) {
        state.PauseTiming();
        // Each run starts from a fresh level 1: the replay loads the scene again.
        game->engine().scenes().LoadScene(1);
        game->tick(ScriptRunner::kFrame);
        state.ResumeTiming();
        phases.begin(game->engine());
        for (int i = 0; i < kFrames; ++i) game->tick(ScriptRunner::kFrame);
        phases.end(game->engine());
    }
    phases.addCounters(state);
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Level1Frames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
