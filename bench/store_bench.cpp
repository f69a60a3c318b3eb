#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

// A progress file on disk, with 10 int keys that each round changes: a save point's writes.
class SaveRounds {
public:
    explicit SaveRounds(benchmark::State& state) : state_(state) {
        folder_ = (std::filesystem::temp_directory_path() / "zedtown-store-bench-XXXXXX").string();
        if (!::mkdtemp(folder_.data())) {
            folder_.clear();
            state.SkipWithError("no temp folder");
            return;
        }
        store_ = std::make_unique<zt::PrefStore>(zt::PrefStoreSettings{folder_, "progress.db", "bench-secret"},
                                                 [&state](const std::string& line) { state.SkipWithError(line.c_str()); });
        for (int i = 0; i < 10; ++i)
            keys_.push_back("zombiesKilled" + std::to_string(i));
        before_ = written();
    }
    ~SaveRounds() {
        store_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool ready() const { return store_ != nullptr; }
    zt::PrefStore& store() { return *store_; }
    void change() {
        ++round_;
        for (const std::string& key : keys_)
            store_->SetInt(key, static_cast<std::int32_t>(round_ & 0x7fffffff));
    }
    // What a save costs the flash: the log, its checkpoints and the copy, by the counters.
    void count() {
        store_->Flush();
        const Written after = written();
        state_.counters["written_per_save"] =
            benchmark::Counter(after.handed - before_.handed, benchmark::Counter::kAvgIterations);
        state_.counters["disk_bytes_per_save"] =
            benchmark::Counter(after.toDisk - before_.toDisk, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    std::string folder_;
    std::unique_ptr<zt::PrefStore> store_;
    std::vector<std::string> keys_;
    std::uint32_t round_ = 0;
    Written before_;
};

// All the disk work of one save point: Save() of 10 changed int keys and the checked copy
// after it (Flush() waits for the writer). What the frame with a save used to wait for.
void BM_SaveTenChangedInts(benchmark::State& state) {
    SaveRounds rounds(state);
    if (!rounds.ready()) return;
    for (auto _ : state) {
        rounds.change();
        if (!rounds.store().Save()) state.SkipWithError("save failed");
        rounds.store().Flush();
    }
    rounds.count();
}
BENCHMARK(BM_SaveTenChangedInts)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What a save point adds to its frame: the Save() call alone, wall time, with the writer
// done with the previous save as it is between the game's save points. The copy is made on
// the writer while the timer is stopped.
void BM_SaveOnTheFrame(benchmark::State& state) {
    SaveRounds rounds(state);
    if (!rounds.ready()) return;
    std::vector<double> took;
    for (auto _ : state) {
        rounds.change();
        const auto start = std::chrono::steady_clock::now();
        if (!rounds.store().Save()) state.SkipWithError("save failed");
        const auto stop = std::chrono::steady_clock::now();
        took.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        state.SetIterationTime(took.back() * 1e-6);
        rounds.store().Flush();
    }
    rounds.count();
    if (took.empty()) return;
    // The frame's budget is for its slow saves, not its average one.
    std::sort(took.begin(), took.end());
    state.counters["p99_us"] = took[took.size() * 99 / 100];
    state.counters["slowest_us"] = took.back();
}
BENCHMARK(BM_SaveOnTheFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
