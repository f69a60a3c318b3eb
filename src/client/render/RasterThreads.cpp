#include "client/render/RasterThreads.h"

#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace zt {

namespace {
constexpr const char* kVariable = "LP_NUM_THREADS";
}

int RasterThreads::forCores(int cores) {
    if (cores < 1 || cores > kMostCores) return 0;
    return cores + 1;
}

int RasterThreads::usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

int RasterThreads::suggest() {
#if defined(__EMSCRIPTEN__)
    return 0; // the browser rasterises
#else
    if (const char* set = std::getenv(kVariable); set && *set) return std::atoi(set);
    const int threads = forCores(usableCores());
    if (threads == 0) return 0;
    // Read by the driver when the first window with GL opens; the player's own value wins.
    if (setenv(kVariable, std::to_string(threads).c_str(), 0) != 0) return 0;
    return threads;
#endif
}

} // namespace zt
