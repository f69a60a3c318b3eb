#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace zt::test {
namespace {

struct BotRun {
    int status = -1;
    std::string out; // stdout and stderr together
};

BotRun runBot(const std::string& args) {
    const std::string cmd = std::string("ZEDTOWN_STORE_KEY=autoplay-exe-key ") + ZEDTOWN_EXE + " " + args + " 2>&1";
    BotRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(AutoplayExecutableTest, PlaysTheShippedLevelsAndSumsThemUp) {
    TempDir save;
    const BotRun r = runBot("--headless --autoplay --levels 1-2 --seed 3 --data-dir " + save.path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("level 1: won, "), 0u) << r.out;
    EXPECT_NE(r.out.find("\nlevel 2: won, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nautoplay: levels 1-2: 2 played, 2 won, 0 lost, "), std::string::npos) << r.out;
}

TEST(AutoplayExecutableTest, BadLevelsAreOneLineAndStatusTwo) {
    const BotRun r = runBot("--headless --autoplay --levels 3-1");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zedtown: --levels needs A-B with levels from 1 to 14 and A <= B (for example 1-14), not \"3-1\"\n");
}

} // namespace
} // namespace zt::test
