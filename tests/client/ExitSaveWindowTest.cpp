// The window's ways out: a session that ends keeps the reset it made; a game killed after
// the reset keeps the last save instead.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/ClientTestSupport.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

extern char** environ;

namespace zt {
namespace {

constexpr const char* kKey = "exit-save-window-key";

// Gold 500 saved, then the options screen's reset, unsaved; `after` follows.
std::string resetSession(const std::string& after) {
    return "store set 111999 int 500\nscene 18\nframes 2\nclick ResetButton\n"
           "expect store 111999 absent\nexpect saved 111999 500\n" +
           after;
}

struct Launch {
    pid_t pid = -1;
    std::string errFile;
};

// The game in a hidden window on the session, its stderr to a file.
Launch launch(const test::TempDir& dir, const std::string& session) {
    Launch l;
    l.errFile = dir.path() + "/stderr.txt";
    const char* driver = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
    // Mesa's driver leaks a little at exit; that is not ours to report.
    const std::string command = std::string("exec env ") + driver + "ASAN_OPTIONS=detect_leaks=0 ZEDTOWN_STORE_KEY=" + kKey +
                                " " + ZEDTOWN_EXE + " --script " + dir.path() + "/" + session + " --data-dir " +
                                dir.path() + "/save 2>" + l.errFile;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&l.pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) l.pid = -1;
    return l;
}

std::string readAll(const std::string& path) {
    std::ifstream f(path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::optional<std::string> savedGold(const test::TempDir& dir) {
    PrefStoreSettings s;
    s.directory = dir.path() + "/save";
    s.keyOverride = kKey;
    PrefStore store(s);
    return store.PeekSaved("111999");
}

TEST(ExitSaveWindowTest, AWindowSessionThatEndsKeepsItsReset) {
    test::TempDir dir;
    dir.write("reset.session", resetSession(""));
    const Launch l = launch(dir, "reset.session");
    ASSERT_GT(l.pid, 0);
    int raw = 0;
    ASSERT_EQ(::waitpid(l.pid, &raw, 0), l.pid);
    const std::string err = readAll(l.errFile);
    if (!(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) && testing::noWindowHere(err)) GTEST_SKIP() << "no GL window here: " << err;
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;
    EXPECT_EQ(savedGold(dir), std::nullopt) << "the reset was saved at the end";
}

TEST(ExitSaveWindowTest, AGameKilledAfterAResetKeepsTheLastSave) {
    test::TempDir dir;
    // The picture tells the test that the reset is done; the long wait is where it is killed.
    const std::string marker = dir.path() + "/after-reset.png";
    dir.write("crash.session", resetSession("screenshot " + marker + "\nwait 86400\n"));
    const Launch l = launch(dir, "crash.session");
    ASSERT_GT(l.pid, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int raw = 0;
    bool ended = false;
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < end) {
        if (::waitpid(l.pid, &raw, WNOHANG) == l.pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ended) {
        const std::string err = readAll(l.errFile);
        if (testing::noWindowHere(err)) GTEST_SKIP() << "no GL window here: " << err;
        FAIL() << "the session ended before it was killed: " << err;
    }
    ::kill(l.pid, SIGKILL);
    ASSERT_EQ(::waitpid(l.pid, &raw, 0), l.pid);
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the session never reached its reset: " << readAll(l.errFile);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL);
    EXPECT_EQ(savedGold(dir), std::optional<std::string>("500")) << "the kill kept the last save";
}

} // namespace
} // namespace zt
