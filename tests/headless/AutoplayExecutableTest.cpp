#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace zt::test {
namespace {

// The bot reports on stdout and refuses on stderr: a run keeps both, in the order written.
GameRun runBot(const std::string& args) {
    return runGame(args, "ZEDTOWN_STORE_KEY=autoplay-exe-key", Streams::StdoutAndStderr);
}

TEST(AutoplayExecutableTest, PlaysTheShippedLevelsAndSumsThemUp) {
    TempDir save;
    const GameRun r = runBot("--headless --autoplay --levels 1-2 --seed 3 --data-dir " + save.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("level 1: won, "), 0u) << r.err;
    EXPECT_NE(r.err.find("\nlevel 2: won, "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\nautoplay: levels 1-2: 2 played, 2 won, 0 lost, "), std::string::npos) << r.err;
}

TEST(AutoplayExecutableTest, BadLevelsAreOneLineAndStatusTwo) {
    const GameRun r = runBot("--headless --autoplay --levels 3-1");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zedtown: --levels needs A-B with levels from 1 to 14 and A <= B (for example 1-14), not \"3-1\"\n");
}

} // namespace
} // namespace zt::test
