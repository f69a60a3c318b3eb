#pragma once
#include <cstdint>

namespace zt {

// The time one frame hands on, in seconds: to the game's tick and to the UI's frame.
struct FrameTimes {
    float game = 0.0f;
    float ui = 0.0f;
};

// Turns readings of the window's clock into frame times. A browser in a privacy mode
// rounds its clock to 16-100 ms, so many frames read the same time as the one before;
// a clock may even step back. Such a frame hands the game no time and the UI a token
// millisecond (it needs some to step its own animations); the next frame whose reading
// has moved hands on all the time since the last one that moved, so over a run the game
// sees the real time. A frame longer than kMaxGameSeconds (a stall, a debugger stop)
// runs as that much game time, so the game never leaps.
class FrameClock {
public:
    static constexpr float kMaxGameSeconds = 0.1f;
    static constexpr float kStillUiSeconds = 0.001f;

    // `ticksPerSecond` of the clock (0 is taken as 1), and its reading at the start.
    FrameClock(std::uint64_t ticksPerSecond, std::uint64_t start);

    // The times of the frame that reads `now`.
    FrameTimes next(std::uint64_t now);

private:
    std::uint64_t ticksPerSecond_;
    std::uint64_t last_;
};

} // namespace zt
