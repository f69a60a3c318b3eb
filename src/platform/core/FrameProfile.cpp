/*
 * Sums frame times phase by phase and prints them as averages. Each finished frame passes through
 * add, which keeps it as the last one and adds it to the running totals. Subtracting an earlier
 * copy of the totals from a later one gives the span between them, and perFrame turns such a sum
 * into text.
 */
#include "platform/core/FrameProfile.h"

#include <chrono>
#include <cstdio>

namespace zt {

FramePhases& FramePhases::operator+=(const FramePhases& o) {
    loads += o.loads;
    starts += o.starts;
    fixedSteps += o.fixedSteps;
    physics += o.physics;
    updates += o.updates;
    routines += o.routines;
    frees += o.frees;
    frame += o.frame;
    fixedStepCount += o.fixedStepCount;
    return *this;
}

FramePhases FramePhases::operator-(const FramePhases& o) const {
    FramePhases d;
    d.loads = loads - o.loads;
    d.starts = starts - o.starts;
    d.fixedSteps = fixedSteps - o.fixedSteps;
    d.physics = physics - o.physics;
    d.updates = updates - o.updates;
    d.routines = routines - o.routines;
    d.frees = frees - o.frees;
    d.frame = frame - o.frame;
    d.fixedStepCount = fixedStepCount - o.fixedStepCount;
    return d;
}

std::int64_t FrameProfile::steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameProfile::add(const FramePhases& frame) {
    last_ = frame;
    total_ += frame;
    ++frames_;
}

std::string FrameProfile::perFrame(const FramePhases& sum, std::uint64_t frames) {
    // Zero frames divide by 1 instead, so an empty sum prints zeros.
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    // Nanoseconds to milliseconds, then shared among the frames: 3,000,000 ns over 2 frames gives
    // 1.5.
    const auto ms = [n](std::int64_t ns) { return static_cast<double>(ns) / 1e6 / n; };
    char text[256];
    std::snprintf(text, sizeof text,
                  "frame %.3f ms: loads %.3f, starts %.3f, fixed %.3f (physics %.3f, %.1f steps), updates %.3f, "
                  "routines %.3f, frees %.3f",
                  ms(sum.frame), ms(sum.loads), ms(sum.starts), ms(sum.fixedSteps), ms(sum.physics),
                  static_cast<double>(sum.fixedStepCount) / n, ms(sum.updates), ms(sum.routines),
                  ms(sum.frees));
    return text;
}

} // namespace zt
