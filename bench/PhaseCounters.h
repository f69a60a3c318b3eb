#pragma once
// The engine's frame profile as benchmark counters: the mean per frame, in microseconds, of
// each phase of Engine::Tick over the frames a benchmark timed (bench/run shows them).
#include <cstdint>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace zt::bench {

inline void addPhaseCounters(benchmark::State& state, const FramePhases& sum, std::uint64_t frames) {
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    const auto us = [n](std::int64_t ns) { return static_cast<double>(ns) / 1e3 / n; };
    state.counters["phase_frame_us"] = us(sum.frame);
    state.counters["phase_loads_us"] = us(sum.loads);
    state.counters["phase_starts_us"] = us(sum.starts);
    state.counters["phase_fixed_us"] = us(sum.fixedSteps);
    state.counters["phase_physics_us"] = us(sum.physics);
    state.counters["phase_updates_us"] = us(sum.updates);
    state.counters["phase_routines_us"] = us(sum.routines);
    state.counters["phase_frees_us"] = us(sum.frees);
    state.counters["phase_fixed_steps"] = static_cast<double>(sum.fixedStepCount) / n;
}

// Adds up what the engine's profile gains between begin() and end(), over any number of
// such spans (the timed parts of a benchmark's iterations).
class PhaseSpans {
public:
    void begin(const Engine& engine) {
        start_ = engine.profile().total();
        startFrames_ = engine.profile().frames();
    }
    void end(const Engine& engine) {
        sum_ += engine.profile().total() - start_;
        frames_ += engine.profile().frames() - startFrames_;
    }
    void add(const FramePhases& phases, std::uint64_t frames) {
        sum_ += phases;
        frames_ += frames;
    }
    void addCounters(benchmark::State& state) const { addPhaseCounters(state, sum_, frames_); }

private:
    FramePhases start_;
    std::uint64_t startFrames_ = 0;
    FramePhases sum_;
    std::uint64_t frames_ = 0;
};

} // namespace zt::bench
