/*
 * Checks what the game says and returns when its command line or save folder cannot be used. Some
 * tests spawn the real executable through runGame and judge its exit status and standard error;
 * the others call parseCommandLine or oneLine in this process and look at the text or the parsed
 * values. Both routes hold messages to the same rule: one line, control characters escaped, long
 * words shortened. Rejected arguments end the run with status 2, while an unusable save folder
 * only costs the run its saved progress.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "headless/CommandLine.h"
#include "support/TempDir.h"

// POSIX leaves it to the program to declare this variable; runGame copies the inherited
// environment from it.
extern char** environ;

namespace zt::hardening {
namespace {

// A status of -1 lies outside the 0 to 255 an exit can give, so it marks a run that never started
// or did not exit normally.
struct ExeRun {
    int status = -1;
    std::string err;
};

// Runs the shipped executable with exactly these arguments (no shell in between), its
// standard output dropped, and collects its exit status and standard error.
ExeRun runGame(const std::vector<std::string>& args) {
    ExeRun r;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they are added. Standard error must be
    // pointed at the pipe before the pipe's own descriptors are closed, or there would be nothing
    // left to duplicate.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<std::string> argv = {ZEDTOWN_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // posix_spawn wants a null-terminated array of mutable pointers. These point into the strings
    // of argv, so argv must not change or go away before the spawn.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> env = {"ZEDTOWN_STORE_KEY=hardening-cli-key", "SDL_VIDEODRIVER=offscreen",
                                    "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // A match at position 0 means the entry starts with the name. The inherited store key is
        // dropped so that the child sees only the fixed one set above.
        if (entry.rfind("ZEDTOWN_STORE_KEY=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return r;
    }
    char buf[512];
    // Reads to the end of the pipe, which is reached only because the parent has closed its own
    // write end; otherwise read would wait forever. An interrupted read is tried again, and any
    // other error ends the loop.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n > 0) {
            r.err.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeFds[0]);
    int raw = 0;
    // Waiting comes after the pipe is drained: a child blocked on a full pipe would never exit if
    // the parent waited first.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gives -1, so a crash can match neither the expected 2 nor the
    // expected 0.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Counts newline characters, so a message without its final newline counts as 0 and fails a check
// for one line.
int lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n' ? 1 : 0;
    return n;
}

// Every bad command line: one line on standard error, starting with the program's name and
// naming the option at fault, and exit status 2, before anything is played or saved.
TEST(CommandLineHardeningTest, EveryBadCommandLineIsOneLineAndStatusTwo) {
    test::TempDir save;
    test::TempDir badData;
    // Valid JSON of the wrong shape: a number stands where the list of scenes belongs.
    badData.write("build.json", "{ \"scenes\": 7 }");
    test::TempDir brokenMenu;
    // This index is sound, so loading gets as far as the menu scene and fails on its component
    // type. The message must then name Nope rather than build.json.
    brokenMenu.write("build.json", R"({ "scenes": [ { "index": 0, "name": "MainMenu", "file": "scenes/MainMenu.json" } ] })");
    brokenMenu.write("scenes/MainMenu.json", R"({ "objects": [ { "name": "M", "components": [ { "type": "Nope" } ] } ] })");
    const std::string d = save.path();
    struct Case {
        std::vector<std::string> args;
        const char* names; // the option or file the line is about
    };
    const std::string longWord(5000, 'x');
    // Several rows sit just past a limit: 18446744073709551616 is 2 to the 64th, one above the
    // largest unsigned 64-bit value, and 100001 rounds and 1000001 levels are one above the counts
    // accepted further down. Others hold values that are fine alone but not together, such as
    // --rounds with --level-count, or --rounds without --autoplay.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"-x"}, "-x"},
        {{""}, "unknown option"},
        {{"--headless"}, "--headless"},
        {{"--headless", "--seconds"}, "--seconds"},
        {{"--headless", "--seconds", ""}, "--seconds"},
        {{"--headless", "--seconds", "1e400"}, "--seconds"},
        {{"--headless", "--seconds", "inf"}, "--seconds"},
        {{"--headless", "--seconds", "-0.5"}, "--seconds"},
        {{"--headless", "--seconds", "10000001"}, "--seconds"},
        {{"--headless", "--seconds", "1,5"}, "--seconds"},
        {{"--headless", "--seconds", "2", "--seed", "1.5"}, "--seed"},
        {{"--headless", "--seconds", "2", "--seed", "-1"}, "--seed"},
        {{"--headless", "--seconds", "2", "--seed", "18446744073709551616"}, "--seed"},
        {{"--headless", "--seconds", "2", "--ads", "sometimes", "--data-dir", d}, "sometimes"},
        {{"--headless", "--seconds", "2", "--ads", "ready\nfail"}, "--ads"},
        {{"--headless", "--seconds", "2", "--assets", "/no/such/folder", "--data-dir", d}, "build.json"},
        {{"--headless", "--seconds", "2", "--assets", badData.path(), "--data-dir", d}, "build.json"},
        {{"--headless", "--seconds", "2", "--assets", brokenMenu.path(), "--data-dir", d}, "Nope"},
        {{"--headless", "--script", "/no/such.session", "--data-dir", d}, "/no/such.session"},
        {{"--headless", "--autoplay", "--levels", "0-14"}, "--levels"},
        {{"--headless", "--autoplay", "--levels", "1-14\nlevel 1: won"}, "--levels"},
        {{"--headless", "--autoplay", "--levels", "\xd9\xa1-\xd9\xa3"}, "--levels"},
        {{"--headless", "--autoplay", "--levels", "99999999999999999999-1"}, "--levels"},
        {{"--headless", "--autoplay", "--rounds", "0"}, "--rounds"},
        {{"--headless", "--autoplay", "--rounds", "-2"}, "--rounds"},
        {{"--headless", "--autoplay", "--rounds", "2.5"}, "--rounds"},
        {{"--headless", "--autoplay", "--rounds", "100001"}, "--rounds"},
        {{"--headless", "--autoplay", "--rounds", "99999999999999999999"}, "--rounds"},
        {{"--headless", "--autoplay", "--rounds"}, "--rounds"},
        {{"--headless", "--autoplay", "--level-count", "0"}, "--level-count"},
        {{"--headless", "--autoplay", "--level-count", "1000001"}, "--level-count"},
        {{"--headless", "--autoplay", "--rounds", "2", "--level-count", "20"}, "--level-count"},
        {{"--headless", "--seconds", "1", "--rounds", "2"}, "--rounds"},
        {{"--headless", "--seconds", "1", "--level-count", "2"}, "--level-count"},
        {{"--headless", "--frob\nnicate"}, "--frob"},
        {{"--headless", "--script", "/no/such\nfile.session", "--data-dir", d}, "/no/such\\nfile.session"},
        {{"--headless", "--seconds", "1", "--assets", "/no/such\nfolder", "--data-dir", d}, "build.json"},
        {{"--headless", longWord}, "unknown option"},
        {{"--screenshot", "a.png", "--scene", "1000"}, "--scene"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Each argument is cut to 40 characters, which keeps the 5000-character word from flooding
        // the failure trace.
        for (const std::string& a : c.args) shown += (shown.empty() ? "" : " ") + a.substr(0, 40);
        SCOPED_TRACE(shown);
        const ExeRun r = runGame(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("zedtown: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 400u) << "a long word is cut short in the message";
    }
}

// A save folder that cannot be used is not a bad command line: one line says so and the
// game plays on, keeping progress in memory for the run.
TEST(CommandLineHardeningTest, AnUnusableSaveFolderIsOneLineAndPlayGoesOn) {
    test::TempDir place;
    place.write("a-file", "not a folder");
    // Three ways for a folder to be unusable: the path is a regular file, its parent is a regular
    // file, or it lies in /proc, where no folder can be created.
    const std::string folders[] = {place.path() + "/a-file", place.path() + "/a-file/below", "/proc/no-such-folder"};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const ExeRun r = runGame({"--headless", "--autoplay", "--levels", "1-1", "--data-dir", folder});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(folder), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("progress will not be kept"), std::string::npos) << r.err;
    }
}

// A value shown back in a message never breaks the one line: control characters are
// written as escapes and a long word is cut short.
TEST(CommandLineHardeningTest, MessagesQuoteWhatTheyWereGivenOnOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* shows;
    };
    // Quotes inside a value gain a backslash, because the message puts its own quotes around it:
    // the argument "3" appears as "\"3\"". The 300-letter word must end in dots before its closing
    // quote.
    const Case cases[] = {
        {{"--frob\nnicate"}, "\"--frob\\nnicate\""},
        {{"--tab\there"}, "\"--tab\\there\""},
        {{"--headless", "--seconds", "1\r"}, "\"1\\r\""},
        {{"--headless", "--autoplay", "--levels", "1-2\x1b[2J"}, "\"1-2\\x1b[2J\""},
        {{"--headless", "--autoplay", "--rounds", "\"3\""}, "\"\\\"3\\\"\""},
        {{std::string(300, 'y')}, "...\""},
    };
    for (const Case& c : cases) {
        auto o = parseCommandLine(c.args);
        ASSERT_FALSE(o.ok());
        EXPECT_NE(o.message().find(c.shows), std::string::npos) << o.message();
        // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative
        // and fail the comparison.
        for (char ch : o.message()) EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << o.message();
        EXPECT_LT(o.message().size(), 200u);
    }
}

TEST(CommandLineHardeningTest, OneLineWritesControlCharactersAsEscapes) {
    // Unlike a quoted value, a whole message keeps its quotation marks as they are. Bytes above
    // 0x7f pass through unchanged, so UTF-8 text survives, while 0x7f itself is escaped along with
    // the characters below 0x20.
    const struct {
        const char* message;
        const char* line;
    } cases[] = {
        {"plain \"quoted\" text", "plain \"quoted\" text"},
        {"a\nb", "a\\nb"},
        {"tab\there\r", "tab\\there\\r"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"bell\x07 and del\x7f", "bell\\x07 and del\\x7f"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const auto& c : cases) EXPECT_EQ(oneLine(c.message), c.line);
}

TEST(CommandLineHardeningTest, TheSoakFlagsAreRead) {
    struct Case {
        std::vector<std::string> args;
        int rounds;
        long long levelCount;
    };
    // Without the flags, rounds is 1 and levelCount is 0; giving only --level-count leaves rounds
    // at 1. The last row puts an option ahead of the mode it belongs to, so the combination has to
    // be judged after all arguments are read.
    const Case cases[] = {
        {{"--headless", "--autoplay"}, 1, 0},
        {{"--headless", "--autoplay", "--rounds", "15"}, 15, 0},
        {{"--headless", "--autoplay", "--levels", "3-4", "--rounds", "100000"}, 100000, 0},
        {{"--headless", "--autoplay", "--level-count", "200"}, 1, 200},
        {{"--level-count", "1000000", "--headless", "--autoplay"}, 1, 1000000},
    };
    for (const Case& c : cases) {
        auto o = parseCommandLine(c.args);
        ASSERT_TRUE(o.ok()) << o.message();
        EXPECT_EQ(o->rounds, c.rounds);
        EXPECT_EQ(o->levelCount, c.levelCount);
    }
}

} // namespace
} // namespace zt::hardening
