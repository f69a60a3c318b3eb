#pragma once
#include <cstdint>
#include <string>

namespace zt {

// Where one frame's time went, phase by phase, in nanoseconds of the profile's clock. The
// phases follow Engine::Tick: scene loads (with the services' queued reports), Start calls,
// the fixed steps (FixedUpdate, the services' step, contacts), Update, routines (with
// delayed calls and the services' frame end) and freeing. `physics` is the services' step
// inside the fixed steps, so it is part of `fixedSteps`, not a phase of its own. `frame` is
// the whole Tick: the phases add up to no more than it.
struct FramePhases {
    std::int64_t loads = 0;
    std::int64_t starts = 0;
    std::int64_t fixedSteps = 0;
    std::int64_t physics = 0;
    std::int64_t updates = 0;
    std::int64_t routines = 0;
    std::int64_t frees = 0;
    std::int64_t frame = 0;
    std::int64_t fixedStepCount = 0;

    // loads + starts + fixed steps + updates + routines + frees.
    std::int64_t phaseSum() const { return loads + starts + fixedSteps + updates + routines + frees; }

    FramePhases& operator+=(const FramePhases& o);
    // What a span of frames added: the totals at its end minus those at its start.
    FramePhases operator-(const FramePhases& o) const;
};

// The engine's per-phase profile: the last frame's phases and running totals since the
// engine began. The clock is read once at each phase's end (and twice a fixed step, around
// the services' step), so keeping it costs a dozen clock reads a frame.
class FrameProfile {
public:
    // Nanoseconds on a clock that never goes back.
    using Clock = std::int64_t (*)();
    // The steady clock.
    static std::int64_t steadyNanoseconds();

    const FramePhases& last() const { return last_; }
    const FramePhases& total() const { return total_; }
    std::uint64_t frames() const { return frames_; }

    void add(const FramePhases& frame);

    // Milliseconds per frame of `sum` over `frames` frames, phase by phase:
    // "frame 1.234 ms: loads 0.000, starts 0.000, fixed 0.800 (physics 0.600, 1.0 steps),
    // updates 0.400, routines 0.010, frees 0.000". No frames: all zero.
    static std::string perFrame(const FramePhases& sum, std::uint64_t frames);

private:
    FramePhases last_;
    FramePhases total_;
    std::uint64_t frames_ = 0;
};

} // namespace zt
