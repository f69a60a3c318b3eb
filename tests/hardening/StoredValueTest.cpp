#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flow/SaveKeys.h"
#include "flow/SceneIndex.h"
#include "hardening/HardeningFixture.h"
#include "headless/AutoplayBot.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSystem.h"
#include "platform/ui/Image.h"

namespace zt::hardening {
namespace {

using SavedGame = ::zt::hardening::SavedGame;

// What else a player has saved: none of it may change because one value is damaged.
const SavedGame::Entries kOtherProgress = {
    {SaveKeys::levelKey(2), "1"},     {SaveKeys::levelKey(3), "1"},     {SaveKeys::levelKey(4), "1"},
    {SaveKeys::kShotgun870Owned, "S"},   {SaveKeys::kL96Owned, "S"},    {"someone-else's-key", "kept"},
};

SavedGame::Entries with(SavedGame::Entries entries, const std::string& key, const std::string& value) {
    entries.emplace_back(key, value);
    return entries;
}

void expectOtherProgressKept(const SavedGame& game) {
    for (const auto& [key, value] : kOtherProgress) EXPECT_EQ(game.saved(key), value) << key;
}

bool imageShown(SavedGame& game, const std::string& name) {
    GameObject* o = game.engine().Find(name);
    const Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image && image->enabled;
}

// The end screens' play-again and next-level buttons with every kind of stored "level last
// played": a level of the build is loaded as stored; anything that names no scene, or is not
// the decimal text of a number, starts level 1. The value itself is left as it was.
TEST(StoredValueTest, AStoredLastLevelThatNamesNoLevelStartsLevelOne) {
    struct Case {
        const char* stored;
        int replay; // what play-again loads, on the win and the lose screen
        int next;   // what next-level loads
    };
    const Case cases[] = {
        {"99", 1, 1},          {"-5", 1, 1},  {"abc", 1, 1},         {"", 1, 1},
        {"2147483647", 1, 1},  {"-2147483648", 1, 1},                {"99999999999", 1, 1},
        {"007", 1, 1},         {" 5", 1, 1},  {"5 ", 1, 1},          {"+5", 1, 1},
        {"3.0", 1, 1},         {"13", 13, 14}, {"1", 1, 2},
        // Trusted as stored when it names a scene: the next level after 14 is the level
        // selection, and 0 is the main menu.
        {"14", 14, 15},        {"0", 0, 1},
    };
    for (const Case& c : cases) {
        for (const int screen : {SceneIndex::kWinScreen, SceneIndex::kLoseScreen}) {
            for (const bool next : {false, true}) {
                if (next && screen == SceneIndex::kLoseScreen) continue;
                SCOPED_TRACE(std::string("estavaJogando \"") + c.stored + "\", screen " + std::to_string(screen) +
                             (next ? ", next level" : ", play again"));
                SavedGame game(with(kOtherProgress, SaveKeys::kLastLevel, c.stored));
                ASSERT_TRUE(game.ok());
                game.load(screen);
                ASSERT_EQ(game.activeScene(), screen);
                ASSERT_TRUE(game.click(next ? "NextButton" : "ReplayButton"));
                EXPECT_EQ(game.activeScene(), next ? c.next : c.replay);
                expectOtherProgressKept(game);
                EXPECT_EQ(game.saved(SaveKeys::kLastLevel), c.stored) << "nothing rewrote it before play began";
                EXPECT_TRUE(game.reports.empty()) << game.reports.front();
            }
        }
    }
}

// Gold that is not the decimal text of an int32 reads as 0 everywhere it is shown; the level
// start leaves it alone (the key exists) and the first kill stores a number again.
TEST(StoredValueTest, GoldThatIsNotANumberReadsAsNothingAndTheFirstKillMendsIt) {
    const char* const cases[] = {"lots", "12abc", "", "1e3", "99999999999", "-", "+5", "0x10", " 7", "NaN"};
    for (const char* stored : cases) {
        SCOPED_TRACE(std::string("gold \"") + stored + "\"");
        SavedGame game(with(kOtherProgress, SaveKeys::kGold, stored));
        ASSERT_TRUE(game.ok());
        EXPECT_EQ(game.text("goldUI"), "0") << "the main menu's gold";
        game.load(SceneIndex::kShop);
        EXPECT_EQ(game.text("goldUI"), "0") << "the shop's gold";
        ASSERT_TRUE(game.click("BackButton"));
        ASSERT_EQ(game.activeScene(), SceneIndex::kMainMenu);

        std::ostringstream out, err;
        AutoplayBot bot(game.game(), out, err, AutoplayBot::Settings{1, 1, 120.0});
        ASSERT_EQ(bot.run(), 0) << err.str() << out.str();
        ASSERT_EQ(bot.results().size(), 1u);
        EXPECT_TRUE(bot.results()[0].won) << out.str();
        // Level 1's five zombies and the bonus for the last: as from an empty store.
        EXPECT_EQ(bot.results()[0].gold, "15");
        EXPECT_EQ(game.saved(SaveKeys::kGold), "15");
        expectOtherProgressKept(game);
        EXPECT_TRUE(game.reports.empty()) << game.reports.front();
    }
}

// A stored flag other than "True" or "False" is off wherever the game reads it (sound: the
// options screen, the listener in a level; blood: the options screen), like "False". The
// options buttons then store a proper flag and keep everything else.
TEST(StoredValueTest, AFlagThatIsNeitherTrueNorFalseReadsAsOff) {
    const char* const cases[] = {"yes", "true", "TRUE", "1", "", "True ", "on", "False\n"};
    for (const char* stored : cases) {
        SCOPED_TRACE(std::string("flags \"") + stored + "\"");
        SavedGame::Entries entries = with(kOtherProgress, SaveKeys::kSound, stored);
        entries.emplace_back(SaveKeys::kBlood, stored);
        SavedGame game(entries);
        ASSERT_TRUE(game.ok());

        game.load(1);
        ASSERT_EQ(game.activeScene(), 1);
        const AudioSystem* audio = game.engine().module<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->listener().volume, 0.0f) << "sound reads as off in a level";
        EXPECT_TRUE(audio->listener().pause);

        game.load(SceneIndex::kOptions);
        ASSERT_EQ(game.activeScene(), SceneIndex::kOptions);
        EXPECT_FALSE(imageShown(game, "ImageSoundOn"));
        EXPECT_TRUE(imageShown(game, "ImageSoundOff"));
        EXPECT_FALSE(imageShown(game, "ImageBloodOn"));
        EXPECT_TRUE(imageShown(game, "ImageBloodOff"));
        EXPECT_EQ(game.saved(SaveKeys::kSound), stored) << "opening the screen keeps a key it finds";

        ASSERT_TRUE(game.click("SoundButton"));
        ASSERT_TRUE(game.click("BloodButton"));
        EXPECT_EQ(game.saved(SaveKeys::kSound), "True");
        EXPECT_EQ(game.saved(SaveKeys::kBlood), "True");
        EXPECT_TRUE(imageShown(game, "ImageSoundOn"));
        EXPECT_TRUE(imageShown(game, "ImageBloodOn"));
        EXPECT_EQ(audio->listener().volume, 1.0f);
        expectOtherProgressKept(game);
        EXPECT_TRUE(game.reports.empty()) << game.reports.front();
    }
}

// The level list with damaged unlock values: a level opens only for a stored 1 (the store
// reads decimal digits, so "01" is 1 too); anything else leaves it locked.
TEST(StoredValueTest, OnlyAStoredOneOpensALevel) {
    struct Case {
        const char* stored;
        bool opens;
    };
    const Case cases[] = {{"2", false},  {"1.0", false}, {"yes", false}, {"", false}, {"-1", false},
                          {"True", false}, {" 1", false}, {"1 ", false}, {"+1", false}, {"01", true}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Level5 \"") + c.stored + "\"");
        SavedGame game(with(kOtherProgress, SaveKeys::levelKey(5), c.stored));
        ASSERT_TRUE(game.ok());
        game.load(SceneIndex::kLevelSelection);
        ASSERT_EQ(game.activeScene(), SceneIndex::kLevelSelection);
        const bool pressed = game.click("LevelButton5");
        EXPECT_EQ(pressed, c.opens);
        if (!pressed) {
            ASSERT_TRUE(game.click("LevelButton4"));
        }
        game.seconds(1.0);
        EXPECT_EQ(game.activeScene(), c.opens ? 5 : 4);
        expectOtherProgressKept(game);
        EXPECT_EQ(game.saved(SaveKeys::levelKey(5)), c.stored);
        EXPECT_TRUE(game.reports.empty()) << game.reports.front();
    }
}

// Ownership keys with something other than "S": not owned in the shop, so buying charges.
TEST(StoredValueTest, AWeaponKeyOtherThanSIsNotOwned) {
    const char* const cases[] = {"N", "s", "", "SS", "True", "1"};
    for (const char* stored : cases) {
        SCOPED_TRACE(std::string("shotgun key \"") + stored + "\"");
        SavedGame::Entries entries = {{SaveKeys::kGold, "1500"}, {SaveKeys::kAk47Owned, stored},
                                      {SaveKeys::levelKey(2), "1"}};
        SavedGame game(entries);
        ASSERT_TRUE(game.ok());
        game.load(SceneIndex::kShop);
        ASSERT_EQ(game.activeScene(), SceneIndex::kShop);
        EXPECT_EQ(game.text("goldUI"), "1500");
        ASSERT_TRUE(game.click("BuyButton")); // the first slot: the 870 shotgun, 1000
        game.seconds(0.3);
        EXPECT_EQ(game.saved(SaveKeys::kShotgun870Owned), "S");
        EXPECT_EQ(game.saved(SaveKeys::kGold), "500");
        EXPECT_EQ(game.saved(SaveKeys::kAk47Owned), stored);
        EXPECT_EQ(game.saved(SaveKeys::levelKey(2)), "1");
        EXPECT_TRUE(game.reports.empty()) << game.reports.front();
    }
}

} // namespace
} // namespace zt::hardening
