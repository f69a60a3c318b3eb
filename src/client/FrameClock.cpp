#include "client/FrameClock.h"

#include <algorithm>

namespace zt {

FrameClock::FrameClock(std::uint64_t ticksPerSecond, std::uint64_t start)
    : ticksPerSecond_(std::max<std::uint64_t>(ticksPerSecond, 1)), last_(start) {}

FrameTimes FrameClock::next(std::uint64_t now) {
    if (now <= last_) {
        // Still, or back: counting goes on from this reading, and what went back is not
        // time the game has had.
        last_ = now;
        return {0.0f, kStillUiSeconds};
    }
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(ticksPerSecond_);
    last_ = now;
    // Above zero: one tick is at least 1 / 2^64 s, far above the smallest float.
    const float played = std::min(static_cast<float>(seconds), kMaxGameSeconds);
    return {played, played};
}

} // namespace zt
