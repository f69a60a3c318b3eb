// A session is checked whole before its first line runs: a bad line anywhere stops it with
// status 2 and its line, and the store the session would have changed is as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace zt::test {
namespace {

TEST(ScriptCheckedFirstTest, ABadLineStopsTheSessionBeforeAnythingRuns) {
    struct Case {
        const char* name;
        std::string lines; // after a first line that would wipe the store
        int badLine;
    };
    const Case cases[] = {
        {"frames", "frames -5\n", 2},
        {"wait", "wait 1\nwait forever\n", 3},
        {"scene", "scene 1\nscene 4294967296\n", 3},
        {"int", "store set 111999 int 99999999999\n", 2},
        {"flag", "store set meu_audio flag yes\n", 2},
        {"hold", "ads hold -1\n", 2},
        {"setting", "ads sometimes\n", 2},
        {"expectation", "expect count tag:Zombie five\n", 2},
        {"shape", "click\n", 2},
        {"nul", std::string("store set 111999 int 5\0junk\n", 28), 2},
    };
    TempDir dir;
    const std::string save = " --data-dir " + dir.path() + "/save";
    dir.write("setup.session", "store set 111999 int 77\n");
    ASSERT_EQ(runGame("--headless" + save + " --script " + dir.path() + "/setup.session").status, 0);
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".session";
        dir.write(file, "store clear\n" + c.lines);
        const GameRun r = runGame("--headless" + save + " --script " + dir.path() + "/" + file);
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(file + ":" + std::to_string(c.badLine) + ": "), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Had any of them run, its first line would have cleared the gold.
    dir.write("check.session", "expect saved 111999 77\n");
    const GameRun check = runGame("--headless" + save + " --script " + dir.path() + "/check.session");
    EXPECT_EQ(check.status, 0) << check.err;
}

TEST(ScriptCheckedFirstTest, AFolderIsNoSession) {
    TempDir dir;
    dir.write("sessions/a.session", "expect scene 0\n");
    const GameRun r = runGame("--headless --data-dir " + dir.path() + "/save --script " + dir.path() + "/sessions");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(dir.path() + "/sessions: is a folder, not a script"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

} // namespace
} // namespace zt::test
