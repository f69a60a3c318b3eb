/*
 * Follows a write from memory to the file: it is read back at once, makes the store dirty, and
 * lasts only once Save() has succeeded. The tests compare the live store, PeekSaved() and a second
 * store opened on the same folder. Where a process has to die, a forked child does the saving and
 * the parent reopens the file to see what survived. The fixture's `reports` collects the problems
 * a store tells, so the tests also check when it stays empty.
 */
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using PrefStoreSaveTest = PrefStoreFixture;

TEST_F(PrefStoreSaveTest, WritesAreReadAtOnceAndReachTheFileOnlyWithSave) {
    auto store = open();
    store->SetInt("kills", 3);
    EXPECT_EQ(store->GetInt("kills"), 3);
    EXPECT_TRUE(store->IsDirty());
    // PeekSaved() answers with the saved text: nullopt while no row exists, then "3" for the int 3
    // once the save is done.
    EXPECT_EQ(store->PeekSaved("kills"), std::nullopt);
    EXPECT_FALSE(open()->HasKey("kills")) << "a store opened now reads the file";

    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(store->PeekSaved("kills"), "3");
    EXPECT_EQ(open()->GetInt("kills"), 3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreSaveTest, WritingTheValueAlreadyHeldLeavesNothingToSave) {
    auto store = open();
    store->SetInt("kills", 3);
    store->SetBool("meu_audio", true);
    ASSERT_TRUE(store->Save());
    store->SetInt("kills", 3);
    // A bool is held as the text "True", so this is the same value through another setter and must
    // not dirty the store.
    store->SetString("meu_audio", "True");
    EXPECT_FALSE(store->IsDirty());
    store->SetInt("kills", 4);
    EXPECT_TRUE(store->IsDirty());
}

TEST_F(PrefStoreSaveTest, DeleteAllEmptiesReadsAtOnceAndTheFileWithTheNextSave) {
    auto store = open();
    store->SetInt("kills", 3);
    store->SetString("name", "Ana");
    ASSERT_TRUE(store->Save());

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("kills"));
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_TRUE(store->IsDirty());
    // The save must drop the old rows before adding this one; the other way round, "level" would
    // vanish with them.
    store->SetInt("level", 2);
    EXPECT_EQ(store->PeekSaved("kills"), "3");
    EXPECT_EQ(open()->GetString("name"), "Ana") << "the file keeps its rows until a save";

    ASSERT_TRUE(store->Save());
    auto reopened = open();
    EXPECT_FALSE(reopened->HasKey("kills"));
    EXPECT_FALSE(reopened->HasKey("name"));
    EXPECT_EQ(reopened->GetInt("level"), 2) << "a write after DeleteAll is kept by the same save";
}

// Only Save() makes a write durable: closing the store does not save, and a crash loses the
// same writes a clean exit does.
TEST_F(PrefStoreSaveTest, UnsavedWritesAreLostAtCleanExitAndAtCrash) {
    // Both cases share one folder, so each has its own key: a 5 left by the first cannot satisfy
    // the second.
    const struct {
        const char* key;
        bool crash;
    } cases[] = {{"kills.clean", false}, {"kills.crash", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const PrefStoreSettings s = settings();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A failed assertion in the child would not reach the parent, so trouble is told by
            // exit code: 3 for a report, 4 for a failed save.
            auto store = std::make_unique<PrefStore>(s, [](const std::string&) { ::_exit(3); });
            store->SetInt(c.key, 5);
            if (!store->Save()) ::_exit(4);
            // Two kinds of unsaved change follow the saved 5. Had either reached the file, the
            // parent would not read 5.
            store->SetInt(c.key, 6);
            store->DeleteAll();
            if (c.crash) ::raise(SIGKILL);
            // _exit() runs no destructors, so the store is closed by hand to make this the clean
            // exit.
            store.reset();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.crash) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_EQ(open()->GetInt(c.key), 5);
    }
    EXPECT_TRUE(reports.empty());
}

// False at the end of the pipe, on an error or on a short read, with `n` left as it was, so the
// caller keeps the last whole count.
bool readCount(int fd, std::int32_t& n) {
    std::int32_t got = 0;
    if (::read(fd, &got, sizeof got) != static_cast<ssize_t>(sizeof got)) return false;
    n = got;
    return true;
}

// Saves a counter and a copy of it in one save, over and over, and reports every save that
// returned through `fd`, until it is killed.
[[noreturn]] void saveCountsUntilKilled(const PrefStoreSettings& s, int fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PrefStore store(s, [](const std::string&) { ::_exit(3); });
    // Goes on from the previous round: with 17 in the file, the first save here writes 18 and
    // "n18".
    std::int32_t n = store.GetInt("counter");
    for (int i = 0; i < 200000; ++i) {
        ++n;
        store.SetInt("counter", n);
        store.SetString("counter.copy", "n" + std::to_string(n));
        if (!store.Save()) ::_exit(4);
        // Sent only after Save() has succeeded, so a number in the pipe means the file holds at
        // least that count.
        if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(5);
    }
    ::_exit(0);
}

TEST_F(PrefStoreSaveTest, KillingTheProcessMidStreamKeepsTheLastCompletedSave) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // The per-install key file, so a kill can also land while it is being made.
    const PrefStoreSettings s = settings("");
    std::int32_t stored = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveCountsUntilKilled(s, fds[1]);
        }
        ::close(fds[1]);
        // A child killed before it reports anything still owes the count that the previous round
        // left.
        std::int32_t reported = stored;
        std::int32_t n = 0;
        // Waiting for 0 to 30 reports and then up to 4 ms more spreads the kills over opening,
        // saving and the gaps between.
        const int savesBeforeKill = std::uniform_int_distribution<int>(0, 30)(rng);
        for (int i = 0; i < savesBeforeKill && readCount(fds[0], n); ++i)
            reported = n;
        ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(rng));
        ::kill(child, SIGKILL);
        // Reads the counts still in the pipe, or `reported` would lag and the upper bound below
        // would fail wrongly. It ends because both write ends are closed: the parent's after the
        // fork, the child's by its death.
        while (readCount(fds[0], n))
            reported = n;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving process ended with " << status;

        auto store = open(s);
        stored = store->GetInt("counter");
        // The save under way at the kill may have completed without being reported.
        EXPECT_GE(stored, reported);
        // With 12 reported, the file may hold 12 or 13 but not 14, since the child reports 13
        // before it starts on 14.
        EXPECT_LE(stored, reported + 1);
        // Both keys go into one save, so a mismatch would mean half a save was kept. At 0 no save
        // has completed and the copy reads as empty.
        EXPECT_EQ(store->GetString("counter.copy"), stored == 0 ? "" : "n" + std::to_string(stored));
        ASSERT_TRUE(reports.empty()) << reports.front();
    }
}

// Each save leaves a checked copy of the saved file beside it. The copy before is kept to be
// written over by the next save; one that was damaged meanwhile is simply made again.
TEST_F(PrefStoreSaveTest, EverySaveLeavesACopyOfWhatItSaved) {
    const auto cipher = cipherOf(settings());
    // The kept copy's name is this process's temporary name for the copy, random in part.
    const auto spares = [&] {
        return namesStartingWith(dir.path(), "progress.db.good.new-" + std::to_string(::getpid()) + "-");
    };
    const struct {
        const char* name;
        std::function<void(PrefStore&)> write;
        // Needs a spare left by an earlier save, so such a row cannot come first.
        bool damageSpare;
    } saves[] = {
        {"first save", [](PrefStore& s) { s.SetInt("111999", 1); }, false},
        {"second save", [](PrefStore& s) { s.SetInt("111999", 2); s.SetString("Level2", "1"); }, false},
        {"with the kept copy damaged", [](PrefStore& s) { s.SetInt("111999", 3); }, true},
        {"after a reset", [](PrefStore& s) { s.DeleteAll(); s.SetInt("estavaJogando", 1); }, false},
    };
    auto store = open();
    std::vector<State> seen;
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        if (save.damageSpare) {
            ASSERT_EQ(spares().size(), 1u);
            writeBytes(file(spares()[0]), "this is not a database, it is a shopping list\n");
        }
        save.write(*store);
        ASSERT_TRUE(store->Save());
        // The copy may still be in the making when Save() returns; without this wait the check
        // could read the one before.
        store->Flush();
        State now;
        for (const char* key : {"111999", "Level2", "estavaJogando"}) {
            // Keys that are absent stay out of the state, so after the reset it holds
            // "estavaJogando" alone.
            if (store->HasKey(key)) now[key] = store->GetString(key);
        }
        seen.push_back(now);
        EXPECT_EQ(stateOf(store->GoodCopyPath(), *cipher, seen), now);
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
    store.reset();
    EXPECT_TRUE(spares().empty()) << "closing the store removes the copy it kept to write over";
}

TEST_F(PrefStoreSaveTest, FolderThatCannotBeMadeLeavesAStoreInMemory) {
    // A plain file in the middle of the path makes creating the folder fail even for root, which a
    // permission bit would not.
    dir.write("notAFolder", "a plain file where the save folder would go\n");
    PrefStoreSettings s = settings();
    s.directory = file("notAFolder") + "/zedtown";
    auto store = open(s);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(s.directory), std::string::npos) << reports[0];
    EXPECT_FALSE(store->IsPersistent());

    store->SetInt("kills", 9);
    EXPECT_EQ(store->GetInt("kills"), 9);
    EXPECT_FALSE(store->Save());
    // The failed save leaves its write pending, still readable in memory.
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(store->PeekSaved("kills"), std::nullopt);
    EXPECT_EQ(reports.size(), 1u) << "the problem was told at open";
}

} // namespace
} // namespace zt::test
