#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace {

// This process's write counters in /proc/self/io: `wchar`, the bytes handed to write calls,
// and `write_bytes`, the bytes sent on to the disk (0 where it cannot be told, as on tmpfs).
struct Written {
    double handed = 0;
    double toDisk = 0;
};
Written written() {
    Written w;
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") w.handed = value;
        if (name == "write_bytes:") w.toDisk = value;
    }
    return w;
}

// One Save() of 10 changed int keys into a progress file on disk: the cost the game pays at
// each save point. Wall time, since the save waits for the disk.
void BM_SaveTenChangedInts(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zedtown-store-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    {
        zt::PrefStore store({folder, "progress.db", "bench-secret"},
                            [&state](const std::string& line) { state.SkipWithError(line.c_str()); });
        std::vector<std::string> keys;
        for (int i = 0; i < 10; ++i)
            keys.push_back("zombiesKilled" + std::to_string(i));
        std::uint32_t round = 0;
        const Written before = written();
        for (auto _ : state) {
            ++round;
            for (const std::string& key : keys)
                store.SetInt(key, static_cast<std::int32_t>(round & 0x7fffffff));
            if (!store.Save()) state.SkipWithError("save failed");
        }
        // What a save costs the flash: the log, its checkpoints and the copy, by the counters.
        const Written after = written();
        state.counters["written_per_save"] =
            benchmark::Counter(after.handed - before.handed, benchmark::Counter::kAvgIterations);
        state.counters["disk_bytes_per_save"] =
            benchmark::Counter(after.toDisk - before.toDisk, benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveTenChangedInts)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
