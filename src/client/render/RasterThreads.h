#pragma once

namespace zt {

// The thread count a software rasteriser is asked for, before the window's GL driver loads.
// Mesa's llvmpipe starts one rasterising thread per core the process may use, and the game's
// own thread sleeps while they work. On a machine of few cores the scheduler then often
// leaves the two threads of a frame sharing one core while the other idles: on two cores a
// frame in six or so took one core's time (20 ms against 11, its CPU time the same), which
// is the whole of the slow frames there. One thread more than the cores keeps every core
// busy: measured on one, two and four cores, the p99 fell and the median barely moved.
// A driver that is not llvmpipe ignores the setting.
class RasterThreads {
public:
    // Up to this many cores the extra thread is what was measured; above it Mesa's own
    // count (one per core) stands.
    static constexpr int kMostCores = 8;

    // The threads to ask for on `cores` usable cores, or 0 to leave the driver's own count.
    static int forCores(int cores);
    // The cores this process may run on (its affinity where the system tells it).
    static int usableCores();
    // Sets LP_NUM_THREADS for the cores there are, unless the player has set it. Returns the
    // count now in force, or 0 where the driver's own stands. Call it first thing, before
    // any thread starts (the environment is not safe to change beside a thread reading it)
    // and before the window opens (the driver reads it when the first GL window does).
    static int suggest();
};

} // namespace zt
