#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/PrefStoreFixture.h"
#include "support/FileModesBind.h"

namespace zt::test {
namespace {

using State = PrefStoreFixture::State;

// Holds a file size limit for the process, so writes past it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = old_;
        low.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// Holds the save folder's mode, for a folder the game may read but not write in.
class FolderMode {
public:
    FolderMode(std::string folder, mode_t mode) : folder_(std::move(folder)) { ::chmod(folder_.c_str(), mode); }
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;
    ~FolderMode() { ::chmod(folder_.c_str(), 0700); }

private:
    std::string folder_;
};

const State kOld = {{"111999", "250"}, {"meu_audio", "True"}, {"Level2", "1"}};
// Its save cannot fit under the file size limit.
const State kNew = {{"111999", "261"}, {"meu_audio", "True"}, {"Level2", "1"}, {"Level3", "1"},
                    {"diary", std::string(96 * 1024, 'z')}};
constexpr rlim_t kFullAt = 32 * 1024;

// A fault held while the store opens and saves; lifted before the store saves again.
struct Fault {
    std::optional<FileSizeLimit> full;
    std::optional<FolderMode> readOnly;
    bool lifted = false;
    void lift() {
        full.reset();
        readOnly.reset();
        lifted = true;
    }
};

struct SaveFaultCase {
    const char* name;
    std::function<void(Fault&, const std::string& folder)> beforeOpen;
    std::function<void(Fault&, const std::string& folder, const char* step)> atStep;
    bool persistent; // the store has its file this run
    bool saved;      // Save() returned true: the new state is in the file
    const char* says;
};

const SaveFaultCase kSaveFaultCases[] = {
    {"disk full during the commit", nullptr,
     [](Fault& f, const std::string&, const char* step) {
         if (std::string(step) == "save.before-begin") f.full.emplace(kFullAt);
     },
     true, false, ": saving failed ("},
    {"disk full while the copy is made", nullptr,
     [](Fault& f, const std::string&, const char* step) {
         if (std::string(step) == "copy.begin") f.full.emplace(kFullAt);
     },
     true, true, "progress.db.good: the copy of the saved progress could not be made"},
    {"read-only folder at start", [](Fault& f, const std::string& folder) { f.readOnly.emplace(folder, 0500); },
     nullptr, false, false, "; playing with the progress saved at"},
    {"folder made read-only after start", nullptr,
     [](Fault& f, const std::string& folder, const char* step) {
         if (std::string(step) == "save.before-begin") f.readOnly.emplace(folder, 0500);
     },
     true, true, "progress.db.good: the copy of the saved progress could not be made"},
};

void PrintTo(const SaveFaultCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreSaveFaultTest : public PrefStoreFixture, public ::testing::WithParamInterface<SaveFaultCase> {};

// A save that meets a full disk or a folder it cannot write in loses nothing: what is not in
// the file stays unsaved in memory, the copy is never left worse than the last save's, the
// player is told once, and once the fault is gone the next save puts everything right.
TEST_P(PrefStoreSaveFaultTest, LosesNothingAndTellsOnce) {
    const SaveFaultCase& c = GetParam();
    // Root passes a folder's mode by: its capability to do so is dropped for the test.
    const FileModesBind modesBind;
    ASSERT_TRUE(modesBind.ok()) << "file modes must bind for this case, root or not";
    PrefStoreSettings s = settings();
    saveState(s, kOld);
    const auto cipher = cipherOf(s);
    const std::vector<State> all = {kOld, kNew};
    const std::string copy = file("progress.db.good");

    Fault fault;
    if (c.beforeOpen) c.beforeOpen(fault, dir.path());
    if (c.atStep) {
        s.faultHook = [&](const char* step) {
            if (!fault.lifted) c.atStep(fault, dir.path(), step);
        };
    }
    auto store = open(s);
    EXPECT_EQ(store->IsPersistent(), c.persistent);
    expectHolds(*store, kOld, all);
    for (const auto& [key, value] : kNew)
        store->SetString(key, value);
    // Each copy is made, or fails, before the fault changes.
    EXPECT_EQ(store->Save(), c.saved);
    store->Flush();
    EXPECT_EQ(store->Save(), c.saved) << "the second try meets the same fault";
    store->Flush();
    fault.lift();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.says), std::string::npos) << reports[0];
    EXPECT_EQ(store->IsDirty(), !c.saved);
    expectHolds(*store, kNew, all);
    EXPECT_TRUE(stateOf(copy, *cipher, all) == kOld) << "the copy of the last save is whole";
    {
        auto other = std::make_unique<PrefStore>(settings(), [](const std::string&) {});
        expectHolds(*other, c.saved ? kNew : kOld, all);
    }

    if (c.persistent) {
        EXPECT_TRUE(store->Save());
        store->Flush();
        EXPECT_FALSE(store->IsDirty());
        EXPECT_TRUE(stateOf(copy, *cipher, all) == kNew) << "the next save made the copy";
    }
    store.reset();
    if (!c.persistent) {
        // The run that could not write is over; the game starts again in a folder it can.
        expectHolds(*open(s), kOld, all);
        EXPECT_EQ(reports.size(), 1u);
        return;
    }
    expectHolds(*open(s), kNew, all);
    EXPECT_EQ(reports.size(), 1u) << "a later success ends the run of failures silently";
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefStoreSaveFaultTest, ::testing::ValuesIn(kSaveFaultCases),
                         [](const ::testing::TestParamInfo<SaveFaultCase>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 name += (*p == ' ' || *p == '-') ? '_' : *p;
                             return name;
                         });

} // namespace
} // namespace zt::test
