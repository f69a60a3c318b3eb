#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/store/PrefCopyWriter.h"
#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using State = PrefStoreFixture::State;

const State kOld = {{"111999", "250"}, {"Level2", "1"}};
const State kWon = {{"111999", "261"}, {"Level2", "1"}, {"Level3", "1"}};
const State kWonTwice = {{"111999", "270"}, {"Level2", "1"}, {"Level3", "1"}, {"Level4", "1"}};
const State kWonThrice = {{"111999", "284"}, {"Level2", "1"}, {"Level3", "1"}, {"Level4", "1"}, {"Level5", "1"}};

// Holds the copy writer at one step until released, and counts the copies begun and whether
// one was made on the test's own thread. Shared by the test's thread and the writer's, so everything is under its mutex.
class Gate {
public:
    explicit Gate(const char* at) : at_(at) {}

    PrefFaultHook hook() {
        return [this](const char* step) {
            std::unique_lock<std::mutex> lock(mutex_);
            const bool onCaller = std::this_thread::get_id() == caller_;
            if (std::strcmp(step, "copy.begin") == 0) {
                ++copies_;
                onCaller_ = onCaller_ || onCaller;
            }
            if (std::strcmp(step, at_) != 0) return;
            held_ = true;
            changed_.notify_all();
            // A copy made within Save() is not held: the test fails instead of hanging.
            if (!onCaller) changed_.wait(lock, [this] { return open_; });
        };
    }
    void waitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void release() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    int copies() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return copies_;
    }
    bool copiedOnCaller() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return onCaller_;
    }

private:
    const char* at_;
    const std::thread::id caller_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool open_ = false;
    bool onCaller_ = false;
    int copies_ = 0;
};

void write(PrefStore& store, const State& state) {
    for (const auto& [key, value] : state)
        store.SetString(key, value);
}

class PrefStoreWriterTest : public PrefStoreFixture {
protected:
    void SetUp() override {
        if (!PrefCopyWriter::Threaded()) GTEST_SKIP() << "this build makes each copy within Save()";
        saveState(settings(), kOld);
    }
    const std::vector<State> all = {kOld, kWon, kWonTwice, kWonThrice};
};

// A save returns with its commit, while its copy is still held up on the writer: the frame
// waits for no copy. Saves made meanwhile are not queued one by one: once the writer is free
// it copies only the newest, and Flush() returns when that copy is in place.
TEST_F(PrefStoreWriterTest, ASaveReturnsBeforeItsCopyAndTheNewestSaveIsCopied) {
    Gate gate("copy.written");
    PrefStoreSettings s = settings();
    s.faultHook = gate.hook();
    auto store = open(s);
    const auto cipher = cipherOf(s);

    write(*store, kWon);
    ASSERT_TRUE(store->Save());
    gate.waitUntilHeld();
    EXPECT_EQ(store->PeekSaved("Level3"), "1") << "the save is committed";
    EXPECT_TRUE(stateOf(store->GoodCopyPath(), *cipher, all) == kOld) << "the copy in place is still the last one";
    write(*store, kWonTwice);
    ASSERT_TRUE(store->Save());
    write(*store, kWonThrice);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(open(settings())->GetString("Level5"), "1") << "a fresh start reads the newest save";

    gate.release();
    store->Flush();
    EXPECT_FALSE(gate.copiedOnCaller());
    EXPECT_EQ(gate.copies(), 2) << "the held copy, then only the newest of the two saves made meanwhile";
    EXPECT_TRUE(stateOf(store->GoodCopyPath(), *cipher, all) == kWonThrice);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Closing the store (the game's clean exit) waits for the copy of the last save.
TEST_F(PrefStoreWriterTest, ClosingTheStoreWaitsForTheCopy) {
    Gate gate("copy.verified");
    PrefStoreSettings s = settings();
    s.faultHook = gate.hook();
    auto store = open(s);
    write(*store, kWon);
    ASSERT_TRUE(store->Save());
    gate.waitUntilHeld();
    std::thread releaser([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.release();
    });
    store.reset();
    releaser.join();
    EXPECT_TRUE(stateOf(file("progress.db.good"), *cipherOf(s), all) == kWon);
    EXPECT_TRUE(namesStartingWith(dir.path(), "progress.db.good.new-").empty()) << "no temporary file is left";
}

// The process killed as soon as Save() has returned, with its copy half made on the writer:
// the next start holds the save, and the copy it keeps is whole.
TEST_F(PrefStoreWriterTest, KilledWhileTheCopyIsMadeTheNextStartHoldsTheSave) {
    PrefStoreSettings s = settings();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Gate gate("copy.written");
        s.faultHook = gate.hook();
        PrefStore store(s, [](const std::string&) {});
        write(store, kWon);
        store.Save();
        gate.waitUntilHeld();
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    expectHolds(*open(), kWon, all);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(namesStartingWith(dir.path(), "progress.db.good.new-").empty()) << "no temporary file is left";
    cutInHalf(file("progress.db"));
    expectHolds(*open(), kOld, all);
    EXPECT_EQ(reports.size(), 1u) << "the restore from the copy is told";
}

} // namespace
} // namespace zt::test
