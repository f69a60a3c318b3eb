#include <csignal>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

namespace fs = std::filesystem;
using State = PrefStoreFixture::State;

const State kSaved = {{"111999", "250"}, {"Level2", "1"}, {"estavaJogando", "2"}};

// Something that is not the store's own regular file, standing at a name in the save folder.
struct OddFileCase {
    const char* name;
    bool keyFile;  // the per-install key file, else the key setting
    const char* at; // the name in the save folder
    std::function<void(const std::string& at, const std::string& outside)> make;
    bool persistent; // the store has a file this run
    bool holds;      // the store holds kSaved (from the file or its copy)
    const char* says; // in the one line told, at the start or at the first save
};

// A file outside the save folder that a link may point at: it must never change.
const char* const kOutsideText = "a file of someone else's, outside the save folder\n";

void fifo(const std::string& at, const std::string&) {
    fs::remove(at);
    ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
}
void symlinkOutside(const std::string& at, const std::string& outside) {
    fs::remove(at);
    fs::create_symlink(outside, at);
}
void folder(const std::string& at, const std::string&) {
    fs::remove(at);
    fs::create_directory(at);
}

const OddFileCase kOddFileCases[] = {
    {"named pipe at the key file", true, "store.key", fifo, false, false, "store.key is a named pipe (FIFO), not a file"},
    {"named pipe at the copy, with no progress file", false, "progress.db.good",
     [](const std::string& at, const std::string& outside) {
         fs::remove(fs::path(at).parent_path() / "progress.db");
         fifo(at, outside);
     },
     true, false, "progress.db.good is a named pipe (FIFO), not a file"},
    {"named pipe at the progress file", false, "progress.db", fifo, false, true,
     "progress.db is a named pipe (FIFO), not a file"},
    {"named pipe at the log", false, "progress.db-wal", fifo, false, true,
     "progress.db-wal is a named pipe (FIFO), not a file"},
    {"link at the copy", false, "progress.db.good", symlinkOutside, true, true,
     "progress.db.good is a symbolic link (to "},
    {"link at the progress file", false, "progress.db", symlinkOutside, false, true,
     "progress.db is a symbolic link (to "},
    {"link at the log index", false, "progress.db-shm", symlinkOutside, false, true,
     "progress.db-shm is a symbolic link (to "},
    {"hard link of the copy outside", false, "progress.db.good",
     [](const std::string& at, const std::string& outside) {
         fs::remove(outside);
         fs::create_hard_link(at, outside);
     },
     true, true, nullptr},
    {"dangling link at the key file", true, "store.key",
     [](const std::string& at, const std::string&) {
         fs::remove(at);
         fs::create_symlink("/nowhere/store.key", at);
     },
     false, false, "store.key is a symbolic link (to /nowhere/store.key), which the store does not follow"},
    {"folder at the copy", false, "progress.db.good", folder, true, true,
     "progress.db.good is a folder, not a file; the store leaves it where it is"},
    {"folder at the progress file", false, "progress.db", folder, false, true,
     "progress.db is a folder, not a file; the store leaves it where it is"},
};

void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

// What a store opened in a child process did: a start that blocks is killed after 20 s.
struct Outcome {
    bool finished = false;
    bool persistent = false;
    std::string gold;
    std::vector<std::string> reports;
};

Outcome openAndSaveTwice(const PrefStoreSettings& s) {
    int fds[2];
    Outcome out;
    if (::pipe(fds) != 0) return out;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string text;
        {
            std::vector<std::string> reports;
            PrefStore store(s, [&](const std::string& line) { reports.push_back(line); });
            text += store.IsPersistent() ? "1\n" : "0\n";
            text += store.GetString("111999") + "\n";
            for (int save = 0; save < 2; ++save) {
                store.SetInt("Level9", save);
                store.Save();
            }
            // A copy that could not be made is told once the writer is done with it.
            store.Flush();
            for (const std::string& line : reports)
                text += line + "\n";
        }
        const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    pollfd p{fds[0], POLLIN, 0};
    char buf[4096];
    while (::poll(&p, 1, 20000) > 0) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    out.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::vector<std::string> lines;
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    if (lines.size() >= 2) {
        out.persistent = lines[0] == "1";
        out.gold = lines[1];
        out.reports.assign(lines.begin() + 2, lines.end());
    }
    return out;
}

class PrefStoreOddFilesTest : public PrefStoreFixture, public ::testing::WithParamInterface<OddFileCase> {};

// Whatever stands at a name of the save folder, the start never blocks, nothing is written
// through a link, nothing that is not the store's own file is moved or removed, and the player
// is told once what was found there.
TEST_P(PrefStoreOddFilesTest, RefusedWithOneLineAndLeftAsFound) {
    const OddFileCase& c = GetParam();
    const PrefStoreSettings s = settings(c.keyFile ? "" : kSecret);
    saveState(s, kSaved);
    TempDir elsewhere;
    const std::string outside = elsewhere.path() + "/theirs";
    writeBytes(outside, kOutsideText);
    const std::string at = file(c.at);
    c.make(at, outside);
    struct stat before {};
    ASSERT_EQ(::lstat(at.c_str(), &before), 0);

    const Outcome out = openAndSaveTwice(s);
    ASSERT_TRUE(out.finished) << "the start or a save blocked or died";
    EXPECT_EQ(out.persistent, c.persistent);
    EXPECT_EQ(out.gold, c.holds ? "250" : "");
    if (c.says) {
        ASSERT_EQ(out.reports.size(), 1u) << (out.reports.empty() ? "" : out.reports[1]);
        EXPECT_NE(out.reports[0].find(file(c.says)), std::string::npos) << out.reports[0];
    } else {
        EXPECT_TRUE(out.reports.empty()) << out.reports.front();
    }

    struct stat after {};
    ASSERT_EQ(::lstat(at.c_str(), &after), 0) << "it is left where it was";
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    if (!S_ISREG(before.st_mode)) {
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    if (std::string(c.name).find("hard link") == std::string::npos) {
        EXPECT_EQ(readBytes(outside), std::string(kOutsideText)) << "nothing was written through a link";
    } else {
        EXPECT_TRUE(stateOf(outside, *cipherOf(s), {kSaved}) == kSaved) << "nothing was written through the link";
    }
}

INSTANTIATE_TEST_SUITE_P(Found, PrefStoreOddFilesTest, ::testing::ValuesIn(kOddFileCases),
                         [](const ::testing::TestParamInfo<OddFileCase>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 name += (*p == ' ' || *p == ',') ? '_' : *p;
                             return name;
                         });

} // namespace
} // namespace zt::test
