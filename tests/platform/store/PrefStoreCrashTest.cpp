#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using State = PrefStoreFixture::State;

const State kOld = {{"111999", "250"}, {"meu_audio", "True"}, {"Level2", "1"}, {"estavaJogando", "2"}};
// A level won: more gold, the next level open, the last level played.
const State kNew = {{"111999", "261"}, {"meu_audio", "True"}, {"Level2", "1"}, {"Level3", "1"}, {"estavaJogando", "3"}};
// The options screen's reset, then a level started.
const State kAfterReset = {{"111999", "0"}, {"estavaJogando", "1"}};
const State kOldWithoutGold = {{"meu_audio", "True"}, {"Level2", "1"}, {"estavaJogando", "2"}};
const State kNothing = {};

// A process that opens the store on a folder holding kOld, perhaps damaged first, and does one
// thing; it is killed at each step of that thing in turn.
struct Scenario {
    const char* name;
    std::function<void(const std::string& folder, const PrefStoreSettings&)> damage; // null: none
    std::function<void(PrefStore&)> act; // null: the open is the thing
    std::vector<const char*> steps;      // every step the store names on the way, in order
    const State* before;                 // what the file holds when killed before `newFrom`
    const State* after;                  // ... and at `newFrom` or later
    const char* newFrom;                 // null: always `after`
    const char* copyNewFrom;             // the copy holds `after` when killed here or later
    const char* toldBefore;              // the next start tells once when killed before this
    std::size_t mainAside;               // files the progress file was moved to, in the end
    std::size_t copyAside;               // files the copy was moved to
    const char* takenBackLeftFrom = nullptr; // killed here or later, the files taken back stay
                                             // beside the progress file, one more of each
};

const std::vector<const char*> kSaveSteps = {"save.before-begin", "save.after-writes", "save.after-commit",
                                             "copy.begin",        "copy.written",      "copy.verified",
                                             "copy.synced",       "copy.renamed"};
const std::vector<const char*> kRestoreSteps = {"restore.begin",     "restore.written",      "restore.verified",
                                                "restore.synced",    "set-aside.companions", "restore.set-aside",
                                                "restore.cleared",   "restore.renamed"};
// A restore where no file stands at the name restored to: nothing is set aside.
const std::vector<const char*> kRestoreIntoGapSteps = {"restore.begin",     "restore.written", "restore.verified",
                                                       "restore.synced",    "restore.set-aside", "restore.cleared",
                                                       "restore.renamed"};
const std::vector<const char*> kCopySteps = {"copy.begin", "copy.written", "copy.verified", "copy.synced",
                                             "copy.renamed"};

// One after another.
std::vector<const char*> joined(std::initializer_list<std::vector<const char*>> parts) {
    std::vector<const char*> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Leaves a write-ahead log with committed pages and its index beside the progress file, as a
// process killed with the file open does: a save of kOld killed just after its commit.
void leaveLog(const PrefStoreSettings& settings) {
    const pid_t child = ::fork();
    if (child == 0) {
        PrefStoreSettings s = settings;
        s.faultHook = [](const char* step) {
            if (std::strcmp(step, "save.after-commit") == 0) ::raise(SIGKILL);
        };
        PrefStore store(s, [](const std::string&) {});
        store.DeleteAll();
        for (const auto& [key, value] : kOld)
            store.SetString(key, value);
        store.Save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_GT(std::filesystem::file_size(settings.directory + "/progress.db-wal"), 0u) << "a log was left";
    ASSERT_TRUE(std::filesystem::exists(settings.directory + "/progress.db-shm")) << "its index was left";
}

constexpr const char* kOtherSecret = "a secret used once";

std::vector<const char*> salvageSteps() {
    std::vector<const char*> steps = {"salvage.begin", "salvage.written", "salvage.verified", "salvage.synced",
                                      "salvage.renamed"};
    steps.insert(steps.end(), kRestoreSteps.begin(), kRestoreSteps.end());
    return steps;
}

const Scenario kScenarios[] = {
    {"save", nullptr,
     [](PrefStore& store) {
         for (const auto& [key, value] : kNew)
             store.SetString(key, value);
         store.Save();
     },
     kSaveSteps, &kOld, &kNew, "save.after-commit", "copy.renamed", nullptr, 0, 0},
    {"save after a reset", nullptr,
     [](PrefStore& store) {
         store.DeleteAll();
         for (const auto& [key, value] : kAfterReset)
             store.SetString(key, value);
         store.Save();
     },
     kSaveSteps, &kOld, &kAfterReset, "save.after-commit", "copy.renamed", nullptr, 0, 0},
    {"restore of a file cut in half",
     [](const std::string& folder, const PrefStoreSettings&) { PrefStoreFixture::cutInHalf(folder + "/progress.db"); },
     nullptr, kRestoreSteps, &kOld, &kOld, nullptr, nullptr, "restore.renamed", 1, 0},
    {"salvage of a file with a flipped bit and no copy",
     [](const std::string& folder, const PrefStoreSettings& s) {
         std::filesystem::remove(folder + "/progress.db.good");
         PrefStoreFixture::flipValueBit(folder + "/progress.db", s, "111999");
     },
     nullptr, salvageSteps(), &kOldWithoutGold, &kOldWithoutGold, nullptr, nullptr, "restore.renamed", 1, 0},
    {"fresh start on a file and copy both cut",
     [](const std::string& folder, const PrefStoreSettings&) {
         PrefStoreFixture::cutInHalf(folder + "/progress.db");
         PrefStoreFixture::cutInHalf(folder + "/progress.db.good");
     },
     nullptr, joined({{"set-aside.companions", "set-aside.companions"}, kCopySteps}), &kNothing, &kNothing, nullptr,
     nullptr, "copy.begin", 1, 1},
    {"restore over a stray log of a missing file",
     [](const std::string& folder, const PrefStoreSettings& s) {
         leaveLog(s);
         std::filesystem::remove(folder + "/progress.db");
     },
     nullptr, kRestoreIntoGapSteps, &kOld, &kOld, nullptr, nullptr, "restore.renamed", 0, 0},
    {"restore of a file that is not a database, beside its log",
     [](const std::string& folder, const PrefStoreSettings& s) {
         leaveLog(s);
         PrefStoreFixture::writeBytes(folder + "/progress.db", std::string(8192, 'x'));
     },
     nullptr, kRestoreSteps, &kOld, &kOld, nullptr, nullptr, "restore.renamed", 1, 0},
    {"taking back the progress of a secret used again",
     [](const std::string&, const PrefStoreSettings& s) {
         PrefStoreSettings other = s;
         other.keyOverride = kOtherSecret;
         PrefStore store(other, [](const std::string&) {});
         for (const auto& [key, value] : kNew)
             store.SetString(key, value);
         store.Save();
     },
     nullptr, joined({{"set-aside.companions"}, kRestoreSteps, kCopySteps}), &kOld, &kOld, nullptr, nullptr,
     "restore.renamed", 1, 1, "restore.renamed"},
};

std::string testName(const std::string& text) {
    std::string name;
    for (const char ch : text) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

// Where `step` is in the scenario; 0 for none, so that "from" a missing step means always and
// "before" it never.
std::size_t indexOf(const Scenario& s, const char* step) {
    if (!step) return 0;
    const auto it = std::find_if(s.steps.begin(), s.steps.end(), [&](const char* n) { return std::strcmp(n, step) == 0; });
    return static_cast<std::size_t>(it - s.steps.begin());
}

// Makes the folder hold kOld and then the scenario's damage.
void prepare(const Scenario& scenario, const std::string& folder, const PrefStoreSettings& s) {
    PrefStoreFixture::saveState(s, kOld);
    if (scenario.damage) scenario.damage(folder, s);
}

void run(const Scenario& scenario, PrefStoreSettings s) {
    PrefStore store(std::move(s), [](const std::string&) {});
    if (scenario.act) scenario.act(store);
}

class PrefStoreStepsTest : public PrefStoreFixture, public ::testing::WithParamInterface<std::size_t> {};

// The crash table below kills the process at each of these; a step added to the store must
// be added there.
TEST_P(PrefStoreStepsTest, TheStoreNamesEveryStepInOrder) {
    const Scenario& scenario = kScenarios[GetParam()];
    PrefStoreSettings s = settings();
    prepare(scenario, dir.path(), s);
    std::vector<std::string> heard;
    s.faultHook = [&](const char* step) { heard.emplace_back(step); };
    run(scenario, s);
    EXPECT_EQ(heard, std::vector<std::string>(scenario.steps.begin(), scenario.steps.end()));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PrefStoreStepsTest, ::testing::Range<std::size_t>(0, std::size(kScenarios)),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return testName(kScenarios[param.param].name);
                         });

enum class Death {
    Kill, // SIGKILL at the step
    Tear, // the file being written under a temporary name loses its second half, then SIGKILL:
          // what a power cut can leave of a file that was not yet synced
};

struct CrashPoint {
    std::size_t scenario;
    std::size_t step;
    Death death;
};

std::vector<CrashPoint> crashPoints() {
    std::vector<CrashPoint> points;
    for (std::size_t i = 0; i < std::size(kScenarios); ++i) {
        for (std::size_t k = 0; k < kScenarios[i].steps.size(); ++k) {
            points.push_back({i, k, Death::Kill});
            const std::string step = kScenarios[i].steps[k];
            if (step.size() > 8 && step.compare(step.size() - 8, 8, ".written") == 0) {
                points.push_back({i, k, Death::Tear});
            }
        }
    }
    return points;
}

// The step's name, with " 2", " 3"... when a step of that name came before it (a restore
// sets aside more than one file).
std::string stepName(const CrashPoint& p) {
    const auto& steps = kScenarios[p.scenario].steps;
    const auto seen = std::count_if(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(p.step) + 1,
                                    [&](const char* n) { return std::strcmp(n, steps[p.step]) == 0; });
    return steps[p.step] + (seen > 1 ? " " + std::to_string(seen) : std::string());
}

void PrintTo(const CrashPoint& p, std::ostream* os) {
    *os << kScenarios[p.scenario].name << " at " << stepName(p) << (p.death == Death::Tear ? " torn" : "");
}

void tearTemporaries(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".new-") != std::string::npos) {
            PrefStoreFixture::cutInHalf(entry.path().string());
        }
    }
}

class PrefStoreCrashTest : public PrefStoreFixture, public ::testing::WithParamInterface<CrashPoint> {};

// Killed at any step, the next start opens on wholly the state before or wholly the state
// after, keeps a sound copy of one of the two, leaves no temporary file behind and tells the
// player once when the killed process had not.
TEST_P(PrefStoreCrashTest, NextStartHoldsWhollyTheOldOrTheNewState) {
    const CrashPoint& point = GetParam();
    const Scenario& scenario = kScenarios[point.scenario];
    PrefStoreSettings s = settings();
    prepare(scenario, dir.path(), s);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::size_t reached = 0;
        const std::string folder = dir.path();
        s.faultHook = [&](const char*) {
            if (reached++ != point.step) return;
            if (point.death == Death::Tear) tearTemporaries(folder);
            ::raise(SIGKILL);
        };
        run(scenario, s);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the step was never reached: " << status;

    const bool late = point.step >= indexOf(scenario, scenario.newFrom);
    const State& file = late ? *scenario.after : *scenario.before;
    const State& copy = point.step >= indexOf(scenario, scenario.copyNewFrom) ? *scenario.after : *scenario.before;
    const std::vector<State> all = {kOld, kNew, kAfterReset};
    {
        auto store = open(s);
        EXPECT_TRUE(store->IsPersistent());
        expectHolds(*store, file, all);
        EXPECT_EQ(reports.size(), point.step < indexOf(scenario, scenario.toldBefore) ? 1u : 0u)
            << (reports.empty() ? "" : reports.front());
    }
    EXPECT_TRUE(namesStartingWith(dir.path(), "progress.db.new-").empty()) << "no temporary file is left";
    EXPECT_TRUE(namesStartingWith(dir.path(), "progress.db.good.new-").empty()) << "no temporary file is left";
    const std::size_t left = scenario.takenBackLeftFrom && point.step >= indexOf(scenario, scenario.takenBackLeftFrom);
    EXPECT_EQ(setAside(dir.path(), "progress.db").size(), scenario.mainAside + left);
    EXPECT_EQ(setAside(dir.path(), "progress.db.good").size(), scenario.copyAside + left);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/progress.db-wal") &&
                 !std::filesystem::exists(dir.path() + "/progress.db"))
        << "no log is left without its file";

    // The copy is whole: with the file lost, it brings back one of the two states.
    cutInHalf(dir.path() + "/progress.db");
    reports.clear();
    auto restored = open(s);
    expectHolds(*restored, copy, all);
    EXPECT_EQ(reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PrefStoreCrashTest, ::testing::ValuesIn(crashPoints()),
                         [](const ::testing::TestParamInfo<CrashPoint>& param) {
                             const Scenario& sc = kScenarios[param.param.scenario];
                             return testName(std::string(sc.name) + " at " + stepName(param.param) +
                                             (param.param.death == Death::Tear ? " torn" : ""));
                         });

} // namespace
} // namespace zt::test
