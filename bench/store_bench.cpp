#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace {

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
        for (auto _ : state) {
            ++round;
            for (const std::string& key : keys)
                store.SetInt(key, static_cast<std::int32_t>(round & 0x7fffffff));
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveTenChangedInts)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
