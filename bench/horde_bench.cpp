// The zombies' pursuit step in a town, as the horde workload fixes it: ground, 100
// buildings tagged "Fixo", 8 humans, N zombies on a 2 m grid 300 m south of the town, each
// running the game's own LookAtFollowTagHuman (target look-up, move, four probes, facing)
// on the real physics world; then the world steps. 100 warm-up steps, then 500 timed
// steps; reported per N: median and p90 of a whole step, median / N, and rays per step.
//
// "sync" is PhysicsSettings::syncBeforeQueries. On (the default, and what the game runs),
// every ray first brings the world up to date with what code moved since the last query:
// only the colliders and bodies whose transforms, fields or activity changed, so a zombie's
// probes pay for that zombie's own move, not for the crowd. Off, queries see the world as
// of the last step. BM_HordeStepShort runs the 10,000 crowd without the sync in 20 + 30
// steps, for a quick look (bench/run --quick); the workload's figure is BM_HordeStep's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "HordeScene.h"

namespace {

using namespace zt;

constexpr int kWarmUp = 100;
constexpr int kMeasured = 500;
constexpr int kShortWarmUp = 20;
constexpr int kShortMeasured = 30;

using horde::Horde;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const auto hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

void runHorde(benchmark::State& state, int n, bool sync, int warmUp) {
    Horde horde(n, sync);
    for (int i = 0; i < warmUp; ++i) horde.step();

    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(kMeasured));
    long rays = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        horde.step();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
        rays += horde.raysLastStep();
    }
    const double median = percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = percentile(ms, 0.9);
    state.counters["us_per_zombie"] = median * 1e3 / static_cast<double>(n);
    state.counters["rays_per_step"] = static_cast<double>(rays) / static_cast<double>(ms.size());
}

void BM_HordeStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool sync = state.range(1) != 0;
    runHorde(state, n, sync, kWarmUp);
}

// The same step without the sync in a short run (20 warm-up, 30 timed steps), for a quick
// look at a big crowd; the workload's own figure is BM_HordeStep's.
void BM_HordeStepShort(benchmark::State& state) {
    runHorde(state, static_cast<int>(state.range(0)), false, kShortWarmUp);
}

} // namespace

// Fixed iteration counts: every run times exactly the workload's 500 steps, once.
BENCHMARK(BM_HordeStep)
    ->ArgNames({"zombies", "sync"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(kMeasured)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HordeStepShort)
    ->ArgName("zombies")
    ->Arg(10000)
    ->Iterations(kShortMeasured)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
