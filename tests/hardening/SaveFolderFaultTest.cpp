/*
 * Alters a player's save folder in several ways and checks that the real executable still wins
 * level 1 on it. Each case gets a fresh folder from savePlayer, applies its own change, runs the
 * game as a child process through playLevelOne, and then reopens the store to compare the gold.
 * The expected amounts come from the 100 gold saved at first plus the 15 that level 1 pays: 115
 * when the old progress survives, 15 when nothing of it is left.
 */
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "flow/SaveKeys.h"
#include "hardening/HardeningFixture.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt::hardening {
namespace {

namespace fs = std::filesystem;

PrefStoreSettings storeIn(const std::string& folder, const std::string& key = kStoreKey) {
    return PrefStoreSettings{folder, "progress.db", key};
}

// A player's save folder: 100 gold and level 2 open, saved and closed.
void savePlayer(const std::string& folder) {
    PrefStore store(storeIn(folder), [](const std::string& line) { ADD_FAILURE() << line; });
    store.SetInt(SaveKeys::kGold, 100);
    store.SetInt(SaveKeys::levelKey(2), 1);
    ASSERT_TRUE(store.Save());
}

// The log and index a run killed just after a save's commit leaves beside the file.
void killMidSave(const std::string& folder) {
    // The kill hits a child process, so the test itself lives on; SIGKILL lets no destructor run,
    // which leaves the store's log on disk.
    const pid_t child = ::fork();
    if (child == 0) {
        PrefStoreSettings s = storeIn(folder);
        s.faultHook = [](const char* step) {
            if (std::strcmp(step, "save.after-commit") == 0) ::raise(SIGKILL);
        };
        PrefStore store(s, [](const std::string&) {});
        store.SetInt(SaveKeys::levelKey(3), 1);
        store.Save();
        ::_exit(0);
    }
    // Waits until the child is gone before its files are touched; the exit status is not examined
    // here, and the caller checks for the log instead.
    int status = 0;
    ::waitpid(child, &status, 0);
}

struct Played {
    int status = -1;
    std::string output;
};

// The shipped game plays level 1 on `folder` with the key setting `key`; a run that blocks
// is stopped after a minute.
Played playLevelOne(const std::string& folder, const std::string& key = kStoreKey) {
    // The quotes keep a key with a space in one piece, so a key must hold no single quote; the
    // folder is unquoted and must hold no spaces. A run that timeout stops exits with 124, which
    // fails the callers' check for 0.
    const std::string cmd = "ZEDTOWN_STORE_KEY='" + key + "' timeout 60 " + ZEDTOWN_EXE +
                            " --headless --autoplay --levels 1-1 --data-dir " + folder + " 2>&1";
    Played played;
    FILE* p = ::popen(cmd.c_str(), "r");
    // The status stays -1 here, which callers do not accept as a normal exit.
    if (!p) return played;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p))
        played.output += buf.data();
    played.status = ::pclose(p);
    return played;
}

// Counts lines, not mentions: a line naming the folder twice adds 1, and text after the last
// newline is not looked at.
int linesAbout(const std::string& output, const std::string& folder) {
    int n = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        n += output.substr(start, end - start).find(folder) != std::string::npos ? 1 : 0;
    return n;
}

// A null before leaves the folder as saved; a null says means that no line may name the folder.
struct FolderCase {
    const char* name;
    std::function<void(const std::string& folder, const std::string& outside)> before;
    const char* says;      // in the one line about the save folder
    const char* goldAfter; // the gold in the file after level 1 is won
};

// The save folder as phones leave it: the game starts at once, says one line about what it
// found, plays, and keeps what it can.
TEST(SaveFolderFaultTest, TheGameStartsPlaysAndSaysOneLine) {
    const FolderCase cases[] = {
        {"a named pipe at the copy, with no progress file",
         [](const std::string& folder, const std::string&) {
             fs::remove(folder + "/progress.db");
             fs::remove(folder + "/progress.db.good");
             // Opening a FIFO for reading normally waits for a writer, so a game that did so would
             // hang until the timeout.
             ASSERT_EQ(::mkfifo((folder + "/progress.db.good").c_str(), 0600), 0);
         },
         "progress.db.good is a named pipe (FIFO), not a file", "15"},
        {"a symbolic link at the copy",
         [](const std::string& folder, const std::string& outside) {
             fs::remove(folder + "/progress.db.good");
             fs::create_symlink(outside, folder + "/progress.db.good");
         },
         "progress.db.good is a symbolic link (to ", "115"},
        {"a log left by a run killed mid-save, and no progress file",
         [](const std::string& folder, const std::string&) {
             killMidSave(folder);
             ASSERT_TRUE(fs::exists(folder + "/progress.db-wal"));
             fs::remove(folder + "/progress.db");
         },
         "progress.db was missing; restored the progress saved at", "115"},
        {"a run under another secret, then back",
         [](const std::string& folder, const std::string&) {
             // Had this run's 15 gold been added too, the final amount would be 130, not 115.
             const Played other = playLevelOne(folder, "another secret");
             ASSERT_EQ(other.status, 0) << other.output;
         },
         "took back the progress of this secret", "115"},
        {"a sound folder", nullptr, nullptr, "115"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir save;
        test::TempDir elsewhere;
        const std::string outside = elsewhere.path() + "/theirs";
        std::ofstream(outside) << "someone else's file\n";
        const std::string folder = save.path() + "/zedtown";
        savePlayer(folder);
        if (c.before) c.before(folder, outside);

        const Played played = playLevelOne(folder);
        ASSERT_TRUE(WIFEXITED(played.status) && WEXITSTATUS(played.status) == 0) << played.output;
        EXPECT_NE(played.output.find("level 1: won"), std::string::npos) << played.output;
        EXPECT_EQ(linesAbout(played.output, folder), c.says ? 1 : 0) << played.output;
        if (c.says) {
            EXPECT_NE(played.output.find(c.says), std::string::npos) << played.output;
        }

        std::vector<std::string> reports;
        PrefStore after(storeIn(folder), [&](const std::string& line) { reports.push_back(line); });
        EXPECT_EQ(after.PeekSaved(SaveKeys::kGold), std::optional<std::string>(c.goldAfter));
        // The link case points at this file, so unchanged text shows that the game did not write
        // through the link.
        std::ifstream in(outside);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                  "someone else's file\n");
    }
}

} // namespace
} // namespace zt::hardening
