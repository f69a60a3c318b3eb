// The runtime's own cost: one frame over many objects whose components do nothing, and the
// look-ups the game's rules make every step.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PhaseCounters.h"
#include "platform/core/Engine.h"

namespace {

// Overrides nothing: every handler the frame calls is the empty base one.
class Idle : public zt::ComponentOf<Idle> {};

void populate(zt::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.CreateObject("Object" + std::to_string(i)).AddComponent<Idle>();
    engine.Tick(0.0f); // every Start, outside the timing
}

// One Tick(1/60): Start check, 5 fixed steps in 6 frames, Update, routines, freeing.
void BM_EngineFrame(benchmark::State& state) {
    zt::Engine engine;
    const int count = static_cast<int>(state.range(0));
    populate(engine, count);
    zt::bench::PhaseSpans phases;
    phases.begin(engine);
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    phases.end(engine);
    phases.addCounters(state);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One read of the frame profile's clock: a frame makes one at its start, one at the end of
// each of its six phases and two in each fixed step.
void BM_ProfileClockRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zt::FrameProfile::steadyNanoseconds());
}
BENCHMARK(BM_ProfileClockRead);

// First-with-tag among 10,000 tagged objects under four tags, asked in turn.
void BM_FindWithTag(benchmark::State& state) {
    zt::Engine engine;
    const char* tags[] = {"Zombie", "Human", "Furgao", "barril"};
    for (int i = 0; i < 10000; ++i) engine.CreateObject("Object" + std::to_string(i)).setTag(tags[i % 4]);
    const std::string asked[] = {"Zombie", "Human", "Furgao", "barril"};
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.FindWithTag(asked[k]));
        k = (k + 1) % 4;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindWithTag);

// The same look-up when the earliest objects of the tag have died (re-tagged Untagged, as
// the game does): the index has already dropped them.
void BM_FindWithTagAfterDeaths(benchmark::State& state) {
    zt::Engine engine;
    std::vector<zt::GameObject*> zombies;
    for (int i = 0; i < 10000; ++i) {
        zombies.push_back(&engine.CreateObject("Zombie" + std::to_string(i)));
        zombies.back()->setTag("Zombie");
    }
    for (int i = 0; i < 9000; ++i) zombies[static_cast<std::size_t>(i)]->setTag("Untagged");
    const std::string tag = "Zombie";
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindWithTag(tag));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindWithTagAfterDeaths);

// For comparison: by name walks the live objects (here the last of 10,000).
void BM_FindByName(benchmark::State& state) {
    zt::Engine engine;
    for (int i = 0; i < 10000; ++i) engine.CreateObject("Object" + std::to_string(i));
    const std::string name = "Object9999";
    for (auto _ : state) benchmark::DoNotOptimize(engine.Find(name));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindByName)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
