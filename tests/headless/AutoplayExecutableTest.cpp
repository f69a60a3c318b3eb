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

// The lines of a run without their wall times and frame profiles, which differ from run to
// run.
std::string withoutWallTimes(std::string text) {
    for (std::size_t at = text.find(", wall "); at != std::string::npos; at = text.find(", wall ", at)) {
        const std::size_t end = text.find(" s", at + 7);
        if (end == std::string::npos) break;
        text.erase(at, end + 2 - at);
    }
    for (std::size_t at = text.find("; frame "); at != std::string::npos; at = text.find("; frame ", at)) {
        text.erase(at, text.find('\n', at) - at);
    }
    return text;
}

// At a person's pace the first two levels are won, and the seed alone decides the run.
TEST(AutoplayExecutableTest, APersonsPaceWinsTheFirstLevelsAndTheSameSeedPlaysTheSameRun) {
    std::string lines[2];
    for (std::string& text : lines) {
        TempDir save;
        const GameRun r = runBot("--headless --autoplay --human --levels 1-2 --seed 11 --data-dir " + save.path());
        EXPECT_EQ(r.status, 0) << r.err;
        text = withoutWallTimes(r.err);
        EXPECT_EQ(text.find("level 1: won, "), 0u) << r.err;
        EXPECT_NE(text.find("\nlevel 2: won, "), std::string::npos) << r.err;
        EXPECT_NE(text.find(" humans\nautoplay: levels 1-2: 2 played, 2 won, 0 lost, "), std::string::npos) << r.err;
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0].find("wall"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("frame"), std::string::npos) << lines[0];
}

// Nobody shooting: the level runs until its humans are gone.
TEST(AutoplayExecutableTest, IdleLosesTheLevelWithNoShotFired) {
    TempDir save;
    const GameRun r = runBot("--headless --autoplay --idle --levels 1 --data-dir " + save.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("level 1: lost, "), 0u) << r.err;
    EXPECT_NE(r.err.find(", shots 0, hits 0, "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(", saved 0 of 5 humans\n"), std::string::npos) << r.err;
}

TEST(AutoplayExecutableTest, BadLevelsAreOneLineAndStatusTwo) {
    const GameRun r = runBot("--headless --autoplay --levels 3-1");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zedtown: --levels needs A-B with levels from 1 to 14 and A <= B (for example 1-14), not \"3-1\"\n");
}

} // namespace
} // namespace zt::test
