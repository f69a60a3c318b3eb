/*
 * Plays the shipped levels with the bot and checks the outcome against the level table and the
 * store. Each test gets a runtime from startGame, hands it to a bot with a range of levels, and
 * reads the bot's results and the saved values once run returns. The shipped data is used in place
 * and saves go to the fixture's temporary folder, so a second startGame in the same test continues
 * from what the first one saved.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/LevelRows.h"
#include "flow/SaveKeys.h"
#include "game/GameRuntime.h"
#include "headless/AutoplayBot.h"
#include "headless/HumanAim.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// The bot on the shipped data folder, from a fresh store in a temporary folder.
class AutoplayCampaignTest : public ::testing::Test {
protected:
    // Gives null when the runtime can't be created, so callers ASSERT on it before use. The
    // pointer is moved out of the result because a unique_ptr can't be copied.
    std::unique_ptr<GameRuntime> startGame() {
        RuntimeSettings settings;
        settings.assetsDir = ZEDTOWN_SOURCE_DATA_DIR;
        settings.saveDir = save.path();
        settings.storeKey = "autoplay-campaign-key";
        settings.report = [this](const std::string& m) { reports.push_back(m); };
        auto game = GameRuntime::create(settings);
        EXPECT_TRUE(game.ok()) << game.message();
        if (!game.ok()) return nullptr;
        EXPECT_TRUE(game.value()->start().ok());
        return std::move(game.value());
    }

    test::TempDir save;
    std::vector<std::string> reports;
};

TEST_F(AutoplayCampaignTest, WinsEveryLevelInOneRunAndTheStoreKeepsWhatItEarned) {
    auto game = startGame();
    ASSERT_TRUE(game);
    std::ostringstream out, err;
    AutoplayBot bot(*game, out, err, AutoplayBot::Settings{1, 14, 15.0 * 60.0});
    ASSERT_EQ(bot.run(), 0) << err.str() << out.str();
    ASSERT_EQ(bot.results().size(), 14u) << out.str();
    std::int32_t paid = 0;
    // Gold adds up over the run, so the last level's figure has to equal the sum over the table. A
    // weapon bought on the way would lower it and fail both gold checks.
    for (const LevelRow& row : LevelRows::rows()) paid += row.zombies + 10; // 1 a zombie, 10 for the last
    for (const AutoplayBot::LevelResult& r : bot.results()) EXPECT_TRUE(r.won) << AutoplayBot::describe(r);
    EXPECT_EQ(bot.results().back().gold, std::to_string(paid));

    PrefStore& store = game->store();
    // Starts at 2 because a fresh store already lets level 1 be played; each later level has to be
    // opened by the run.
    for (int level = 2; level <= 14; ++level) EXPECT_EQ(store.PeekSaved(SaveKeys::levelKey(level)), "1") << level;
    EXPECT_EQ(store.GetInt(SaveKeys::kLastLevel), 14);
    EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), std::to_string(paid));
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// At a person's pace on the shipped levels: won, with humans saved, and the view never
// turned faster than a person turns it.
TEST_F(AutoplayCampaignTest, APersonsPaceWinsTheFirstLevelsTurningNoFasterThanAPerson) {
    auto game = startGame();
    ASSERT_TRUE(game);
    std::ostringstream out, err;
    AutoplayBot::Settings settings{1, 3, 15.0 * 60.0};
    settings.play = AutoplayBot::Play::Human;
    // A fixed seed keeps the spread of the shots, and with it the run, repeatable.
    settings.seed = 4;
    AutoplayBot bot(*game, out, err, settings);
    ASSERT_EQ(bot.run(), 0) << err.str() << out.str();
    ASSERT_EQ(bot.results().size(), 3u) << out.str();
    for (const AutoplayBot::LevelResult& r : bot.results()) {
        const std::string line = AutoplayBot::describe(r);
        EXPECT_TRUE(r.won) << line;
        EXPECT_EQ(r.humansAtStart, LevelRows::row(r.level)->humans) << line;
        // Bounds rather than an exact count: at least one human saved, and no more than the level
        // began with.
        EXPECT_GT(r.humansSaved, 0) << line;
        EXPECT_LE(r.humansSaved, r.humansAtStart) << line;
        EXPECT_NE(line.find(", saved " + std::to_string(r.humansSaved) + " of "), std::string::npos) << line;
        EXPECT_GT(r.fastestTurn, 0.0f) << line;
        EXPECT_LE(r.fastestTurn, HumanAim::kTurnDegreesPerSecond) << line;
    }
}

TEST_F(AutoplayCampaignTest, BuysTheShotgunWhenTheGoldCoversItAndPlaysOn) {
    {
        auto game = startGame();
        ASSERT_TRUE(game);
        game->store().SetInt(SaveKeys::kGold, 1500);
        game->store().Save();
    }
    auto game = startGame();
    ASSERT_TRUE(game);
    std::ostringstream out, err;
    AutoplayBot bot(*game, out, err, AutoplayBot::Settings{1, 2, 15.0 * 60.0});
    ASSERT_EQ(bot.run(), 0) << err.str() << out.str();
    EXPECT_NE(out.str().find("shop: bought the weapon of slot 1 for 1000 gold"), std::string::npos) << out.str();
    EXPECT_EQ(game->store().PeekSaved(SaveKeys::kShotgun870Owned), "S");
    ASSERT_EQ(bot.results().size(), 2u);
    // The gold is there from the start, yet level 1 is still played with the pistol; the purchase
    // shows from level 2 on.
    EXPECT_EQ(bot.results()[0].weapon, "Pistol");
    EXPECT_TRUE(bot.results()[1].won) << out.str();
    EXPECT_EQ(bot.results()[1].weapon, "870_Shotgun") << "the weapon bought is taken up in the next level";
}

} // namespace
} // namespace zt
