/*
 * Checks the bank of sounds made by GameClips::makeBank against the names the game asks for. The
 * table of names and longest lengths drives the tests for audible content and for distinct sounds;
 * the others cover the seam of the music loops and the clips named by Gun and the weapon rows.
 * Each test makes its own bank, so they share nothing but the table.
 */
#include "game/GameClips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/Gun.h"
#include "game/WeaponRows.h"
#include "platform/media/ClipBank.h"

namespace zt {
namespace {

// The names the game loads clips by, with the longest each may be (music loops run a few
// seconds, effects are short).
struct Expected {
    const char* name;
    double maxSeconds;
};
const std::vector<Expected> kGameClips = {
    {"pistol_reload", 1.5}, {"pistol_disparo", 1.0}, {"shotgun disparo", 1.0}, {"Ak-47 disparo", 1.0},
    {"M4 disparo", 1.0},    {"sniper disparo", 1.5}, {"menu_music", 8.0},      {"level_music", 8.0},
    {"zombie_scream", 2.0}, {"head_shot", 1.0},      {"explosion", 3.0},       {"van_horn", 1.5},
    {"train", 4.0},         {"click", 0.2},          {"win_jingle", 2.0},      {"lose_jingle", 2.0},
    {"human_lost", 1.0},
};

TEST(GameClips, EveryClipTheGameNamesIsARealSound) {
    const auto made = GameClips::makeBank();
    const ClipBank& bank = *made;
    for (const Expected& e : kGameClips) {
        const AudioClipRef clip = bank.find(e.name);
        // Stops here on a missing clip, since the lines below read through it.
        ASSERT_FALSE(clip.empty()) << e.name;
        EXPECT_EQ(clip.name(), e.name);
        EXPECT_GT(clip->length(), 0.0) << e.name;
        EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
        float peak = 0.0f;
        bool finite = true;
        for (float s : clip->samples()) {
            // Tracked apart from the peak because std::max keeps the old peak when the sample is
            // not a number, so such a sample would otherwise pass unnoticed.
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_TRUE(finite) << e.name;
        EXPECT_GT(peak, 0.3f) << e.name; // audible
        EXPECT_LE(peak, 1.0f) << e.name;
    }
    // All the names were found above, so equal sizes mean the bank holds no clip that the table
    // lacks.
    EXPECT_EQ(bank.names().size(), kGameClips.size());
}

TEST(GameClips, MusicLoopsJoinWithoutAClick) {
    const auto made = GameClips::makeBank();
    const ClipBank& bank = *made;
    for (const char* name : {"menu_music", "level_music"}) {
        const auto samples = bank.find(name)->samples();
        ASSERT_GT(samples.size(), 2u);
        EXPECT_GE(bank.find(name)->length(), 3.0) << name;
        // A loop plays the first sample right after the last, and a large jump between them is
        // heard as a click.
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05f) << name;
    }
}

TEST(GameClips, EachClipIsItsOwnSound) {
    const auto made = GameClips::makeBank();
    const ClipBank& bank = *made;
    for (std::size_t i = 0; i < kGameClips.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a clip with itself: 136 pairs for
        // the 17 clips.
        for (std::size_t k = i + 1; k < kGameClips.size(); ++k) {
            const auto a = bank.find(kGameClips[i].name)->samples();
            const auto b = bank.find(kGameClips[k].name)->samples();
            // The sizes are compared first because this form of std::equal reads as many samples
            // from b as a has, which would run past the end of a shorter b.
            const bool same = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
            EXPECT_FALSE(same) << kGameClips[i].name << " and " << kGameClips[k].name;
        }
    }
}

TEST(GameClips, EveryWeaponRowsShotAndTheReloadAreMade) {
    const auto bank = GameClips::makeBank();
    EXPECT_TRUE(bank->contains(Gun::kReloadClip));
    for (const WeaponRow& row : WeaponRows::rows()) EXPECT_TRUE(bank->contains(row.shotClip)) << row.key << ": " << row.shotClip;
}

} // namespace
} // namespace zt
