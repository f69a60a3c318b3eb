#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "flow/SaveKeys.h"
#include "hardening/HardeningFixture.h"
#include "headless/AutoplayBot.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt::hardening {
namespace {

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Rounds on one game and one store: after the first round the bot goes from the end screen
// of the run's last level back to its first, through the menus, and each round ends with a
// line giving the process's memory.
TEST(SoakRoundsTest, RoundsGoBackToTheFirstLevelThroughTheMenus) {
    struct Case {
        int first;
        int last;
        int rounds;
        long long levelCount;
        std::vector<int> played;
        int roundLines;
    };
    const Case cases[] = {
        // Level 1 again: from the win screen to the main menu, then its play button.
        {1, 1, 3, 0, {1, 1, 1}, 3},
        // Another first level: through the level selection.
        {13, 14, 2, 0, {13, 14, 13, 14}, 2},
        // A count of levels that ends part way through a round.
        {13, 14, 1, 3, {13, 14, 13}, 2},
        // One round: no round lines, as a plain run.
        {2, 3, 1, 0, {2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.first) + "-" + std::to_string(c.last) + ", rounds " +
                     std::to_string(c.rounds) + ", count " + std::to_string(c.levelCount));
        SavedGame game({{SaveKeys::levelKey(2), "1"}, {SaveKeys::levelKey(3), "1"}, {SaveKeys::levelKey(13), "1"},
                        {SaveKeys::levelKey(14), "1"}});
        ASSERT_TRUE(game.ok());
        std::ostringstream out, err;
        AutoplayBot::Settings settings;
        settings.firstLevel = c.first;
        settings.lastLevel = c.last;
        settings.rounds = c.rounds;
        settings.levelCount = c.levelCount;
        AutoplayBot bot(game.game(), out, err, settings);
        ASSERT_EQ(bot.run(), 0) << err.str() << out.str();
        ASSERT_EQ(bot.results().size(), c.played.size()) << out.str();
        for (std::size_t i = 0; i < c.played.size(); ++i) {
            EXPECT_EQ(bot.results()[i].level, c.played[i]);
            EXPECT_TRUE(bot.results()[i].won) << AutoplayBot::describe(bot.results()[i]);
        }
        EXPECT_EQ(count(out.str(), "\nround "), c.roundLines) << out.str();
        for (const AutoplayBot::RoundResult& r : bot.rounds()) {
            EXPECT_GT(r.peakKb, 0);
            EXPECT_GT(r.residentKb, 0);
            EXPECT_LE(r.residentKb, r.peakKb);
        }
        if (c.roundLines > 0) {
            EXPECT_NE(out.str().find(" rounds: "), std::string::npos) << out.str();
            EXPECT_NE(out.str().find("\nautoplay: memory: peak "), std::string::npos) << out.str();
        }
        EXPECT_TRUE(game.reports.empty()) << game.reports.front();
    }
}

// The same through the shipped executable's flags.
TEST(SoakRoundsTest, TheExecutablePlaysRoundsAndSaysTheMemoryOfEach) {
    test::TempDir save;
    const std::string cmd = std::string("ZEDTOWN_STORE_KEY=soak-exe-key ") + ZEDTOWN_EXE +
                            " --headless --autoplay --levels 1-1 --rounds 2 --data-dir " + save.path() + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    const int raw = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    EXPECT_EQ(count(out, "level 1: won, "), 2) << out;
    EXPECT_NE(out.find("\nround 1: levels 1-1: 1 played, 1 won, 0 lost, "), std::string::npos) << out;
    EXPECT_NE(out.find("\nround 2: levels 1-1: 1 played, 1 won, 0 lost, "), std::string::npos) << out;
    EXPECT_NE(out.find(" MB, resident "), std::string::npos) << out;
    EXPECT_NE(out.find("\nautoplay: levels 1-1 in 2 rounds: 2 played, 2 won, 0 lost, "), std::string::npos) << out;
}

} // namespace
} // namespace zt::hardening
