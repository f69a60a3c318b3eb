/*
 * Saves player settings through a PrefStore, loads them back from a store opened later, and
 * compares the two whole. The tests share one pattern: write with save or with raw text under a
 * key, open the store again, then expect load to give the written value or the default. They also
 * hold down the stored text itself, the key names, and how clamped() treats values that are out of
 * range. The last suite needs no store and checks only the conversion between numbers and text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "client/settings/PlayerSettings.h"
#include "flow/SaveKeys.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// Every store opened within one test has the same directory and key, so a second openStore() reads
// what the first one wrote. Each test gets a fixture of its own, and with it a new directory.
class PlayerSettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefStore> openStore() {
        PrefStoreSettings s;
        s.directory = dir.path();
        s.keyOverride = "player-settings-test";
        return std::make_unique<PrefStore>(s, [](const std::string&) {});
    }
    // Outlives the stores, which are locals of the test bodies.
    test::TempDir dir;
};

// Each number here has at most three decimals, so it comes back equal after being written as text.
// The render scale fields keep their defaults and have a test of their own.
PlayerSettings changed() {
    PlayerSettings s;
    s.lookSensitivityX = 2.5f;
    s.lookSensitivityY = 0.35f;
    s.invertY = true;
    s.fieldOfView = 75.0f;
    s.musicVolume = 0.0f;
    s.effectsVolume = 0.625f;
    s.fullscreen = true;
    s.vibration = false;
    return s;
}

TEST_F(PlayerSettingsTest, SavedSettingsComeBackInTheNextRunBesideTheGamesProgress) {
    {
        // The block closes this store before the next one opens, which stands in for the end of a
        // run.
        auto store = openStore();
        store->SetInt(SaveKeys::kGold, 40);
        EXPECT_TRUE(changed().save(*store));
    }
    auto store = openStore();
    EXPECT_EQ(PlayerSettings::load(*store), changed());
    EXPECT_EQ(store->GetInt(SaveKeys::kGold), 40) << "the progress is untouched";
    EXPECT_EQ(store->GetString(PlayerSettings::kLookSensitivityX), "2.5");
    EXPECT_EQ(store->GetString(PlayerSettings::kInvertY), "True");
    EXPECT_EQ(store->GetString(PlayerSettings::kVibration), "False");
    EXPECT_TRUE(PlayerSettings{}.vibration) << "on unless the player turns it off";
}

TEST_F(PlayerSettingsTest, KeysAreTheirOwnAndNeverOneOfTheGames) {
    const char* ours[] = {PlayerSettings::kLookSensitivityX, PlayerSettings::kLookSensitivityY, PlayerSettings::kInvertY,
                          PlayerSettings::kFieldOfViewKey,   PlayerSettings::kMusicVolume,       PlayerSettings::kEffectsVolume,
                          PlayerSettings::kFullscreen,       PlayerSettings::kVibration};
    const char* game[] = {SaveKeys::kGold,      SaveKeys::kSound,     SaveKeys::kBlood, SaveKeys::kLastLevel,
                          SaveKeys::kShotgun870Owned, SaveKeys::kAk47Owned, SaveKeys::kM4Owned, SaveKeys::kL96Owned};
    // Copying each key into a std::string makes the comparisons below look at the text; two const
    // char* would compare addresses.
    for (const std::string key : ours) {
        // With a start position of 0, rfind can match only at the beginning, so it returns 0
        // exactly when the key starts with the prefix.
        EXPECT_EQ(key.rfind("zt.settings.", 0), 0u) << key;
        EXPECT_NE(key.rfind(SaveKeys::kLevelPrefix, 0), 0u) << key;
        for (const std::string theirs : game) EXPECT_NE(key, theirs);
    }
}

TEST_F(PlayerSettingsTest, BadStoredValuesFallBackToTheirDefaultsOneByOne) {
    const PlayerSettings defaults;
    struct Case {
        const char* key;
        const char* text;
    };
    // Some of these are numbers outside the range, such as "170", and others are not plain numbers
    // at all, such as "60 " with its space and "6O" with a letter O. Lower-case "true" is among
    // the bad ones because save writes "True".
    const Case cases[] = {
        {PlayerSettings::kLookSensitivityX, "fast"},   {PlayerSettings::kLookSensitivityX, "0"},
        {PlayerSettings::kLookSensitivityX, "1e9"},    {PlayerSettings::kLookSensitivityY, "nan"},
        {PlayerSettings::kLookSensitivityY, "-2"},     {PlayerSettings::kLookSensitivityY, ""},
        {PlayerSettings::kFieldOfViewKey, "170"},      {PlayerSettings::kFieldOfViewKey, "60 "},
        {PlayerSettings::kFieldOfViewKey, "6O"},       {PlayerSettings::kMusicVolume, "1.5"},
        {PlayerSettings::kMusicVolume, "-0.1"},        {PlayerSettings::kEffectsVolume, "."},
        {PlayerSettings::kEffectsVolume, "0,5"},       {PlayerSettings::kInvertY, "yes"},
        {PlayerSettings::kInvertY, "true"},            {PlayerSettings::kFullscreen, "1"},
        {PlayerSettings::kVibration, "off"},
    };
    for (const Case& c : cases) {
        auto store = openStore();
        // All cases share one directory, so without this the text of earlier cases would still be
        // stored.
        store->DeleteAll();
        // A good value beside the bad one stays as stored.
        store->SetString(PlayerSettings::kEffectsVolume, "0.25");
        // Written after the good value, so in the two cases for the effects volume the bad text
        // replaces "0.25". That is why the default is expected for them below.
        store->SetString(c.key, c.text);
        const PlayerSettings loaded = PlayerSettings::load(*store);
        PlayerSettings expected;
        if (std::string(c.key) != PlayerSettings::kEffectsVolume) expected.effectsVolume = 0.25f;
        EXPECT_EQ(loaded, expected) << c.key << " = \"" << c.text << "\"";
    }
    auto empty = openStore();
    empty->DeleteAll();
    EXPECT_EQ(PlayerSettings::load(*empty), defaults);
}

TEST_F(PlayerSettingsTest, ResetToDefaultsIsSavedToo) {
    auto store = openStore();
    ASSERT_TRUE(changed().save(*store));
    // The defaults have to be written over the changed values. If save left out settings equal to
    // their default, the load below would still find the old ones.
    ASSERT_TRUE(PlayerSettings{}.save(*store));
    // The first store is still open here, so the second can see only what save has already written
    // out.
    EXPECT_EQ(PlayerSettings::load(*openStore()), PlayerSettings{});
}

TEST_F(PlayerSettingsTest, TheRenderScaleIsKeptUnderItsOwnKeysAndBadValuesFallBack) {
    for (const std::string key : {PlayerSettings::kRenderScaleKey, PlayerSettings::kAutoRenderScale}) {
        EXPECT_EQ(key.rfind("zt.settings.", 0), 0u) << key;
    }
    PlayerSettings fixed;
    fixed.renderScale = 0.75f;
    fixed.autoRenderScale = false;
    {
        auto store = openStore();
        ASSERT_TRUE(fixed.save(*store));
        EXPECT_EQ(store->GetString(PlayerSettings::kRenderScaleKey), "0.75");
        EXPECT_EQ(store->GetString(PlayerSettings::kAutoRenderScale), "False");
    }
    EXPECT_EQ(PlayerSettings::load(*openStore()), fixed);

    const struct {
        const char* key;
        const char* text;
    } bad[] = {{PlayerSettings::kRenderScaleKey, "0.3"}, {PlayerSettings::kRenderScaleKey, "1.5"},
               {PlayerSettings::kRenderScaleKey, "auto"}, {PlayerSettings::kAutoRenderScale, "no"}};
    for (const auto& c : bad) {
        auto store = openStore();
        store->DeleteAll();
        store->SetString(c.key, c.text);
        EXPECT_EQ(PlayerSettings::load(*store), PlayerSettings{}) << c.key << " = " << c.text;
    }
    PlayerSettings wild;
    // Clamping differs from loading: 0.1 is moved to the nearest end of the range, while a stored
    // "0.3" is replaced by the default.
    wild.renderScale = 0.1f;
    EXPECT_EQ(wild.clamped().renderScale, PlayerSettings::kRenderScale.min);
    // NaN compares false with both ends of a range, so it has no nearest end and takes the
    // default.
    wild.renderScale = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(wild.clamped().renderScale, PlayerSettings::kRenderScale.defaultValue);
}

TEST_F(PlayerSettingsTest, ValuesOutsideTheirRangesAreHeldWithinThem) {
    PlayerSettings s;
    s.lookSensitivityX = 50.0f;
    s.lookSensitivityY = std::numeric_limits<float>::quiet_NaN();
    s.fieldOfView = 10.0f;
    s.musicVolume = -1.0f;
    const PlayerSettings c = s.clamped();
    EXPECT_EQ(c.lookSensitivityX, PlayerSettings::kSensitivity.max);
    EXPECT_EQ(c.lookSensitivityY, PlayerSettings::kSensitivity.defaultValue);
    EXPECT_EQ(c.fieldOfView, PlayerSettings::kFieldOfView.min);
    EXPECT_EQ(c.musicVolume, 0.0f);
}

TEST(PlayerSettingsNumbersTest, NumbersAreWrittenAndReadAsPlainDecimals) {
    struct Case {
        float value;
        const char* text;
    };
    // At most three decimals are written and trailing zeros of the fraction are dropped: 0.0004
    // rounds to "0", while the zero of "60" stays.
    const Case cases[] = {{1.0f, "1"}, {2.5f, "2.5"}, {0.35f, "0.35"}, {0.125f, "0.125"}, {0.0004f, "0"}, {-0.5f, "-0.5"}, {60.0f, "60"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerSettings::formatNumber(c.value), c.text);
        const std::optional<float> back = PlayerSettings::parseNumber(PlayerSettings::formatNumber(c.value));
        // Must be an ASSERT, as the next line reads the optional.
        ASSERT_TRUE(back) << c.text;
        // Compared with the rounded value, since 0.0004 comes back as 0.
        EXPECT_NEAR(*back, std::round(c.value * 1000.0f) / 1000.0f, 1e-6f);
    }
    // strtof would accept "+1", "1e3", " 1", "0x10" and "inf", so parseNumber has to be stricter
    // than that.
    for (const char* bad : {"", "-", "+1", "1e3", " 1", "1.2.3", "0x10", "inf", "1,5", "--1"}) {
        EXPECT_FALSE(PlayerSettings::parseNumber(bad)) << bad;
    }
    // "inf" would be refused on reading, so infinity is written as a number that can be read.
    EXPECT_EQ(PlayerSettings::formatNumber(std::numeric_limits<float>::infinity()), "0");
}

} // namespace
} // namespace zt
