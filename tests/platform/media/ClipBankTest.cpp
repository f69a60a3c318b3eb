#include "platform/media/ClipBank.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
};

TEST(ClipBank, HoldsEveryClipTheGameNamesAsARealSound) {
    const ClipBank bank;
    for (const Expected& e : kGameClips) {
        const AudioClipRef clip = bank.find(e.name);
        ASSERT_FALSE(clip.empty()) << e.name;
        EXPECT_EQ(clip.name(), e.name);
        EXPECT_GT(clip->length(), 0.0) << e.name;
        EXPECT_LE(clip->length(), e.maxSeconds) << e.name;
        float peak = 0.0f;
        bool finite = true;
        for (float s : clip->samples()) {
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_TRUE(finite) << e.name;
        EXPECT_GT(peak, 0.3f) << e.name; // audible
        EXPECT_LE(peak, 1.0f) << e.name;
    }
    EXPECT_EQ(bank.names().size(), kGameClips.size());
}

TEST(ClipBank, MusicLoopsJoinWithoutAClick) {
    const ClipBank bank;
    for (const char* name : {"menu_music", "level_music"}) {
        const auto samples = bank.find(name)->samples();
        ASSERT_GT(samples.size(), 2u);
        EXPECT_GE(bank.find(name)->length(), 3.0) << name;
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05f) << name;
    }
}

TEST(ClipBank, EachClipIsItsOwnSound) {
    const ClipBank bank;
    for (std::size_t i = 0; i < kGameClips.size(); ++i) {
        for (std::size_t k = i + 1; k < kGameClips.size(); ++k) {
            const auto a = bank.find(kGameClips[i].name)->samples();
            const auto b = bank.find(kGameClips[k].name)->samples();
            const bool same = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
            EXPECT_FALSE(same) << kGameClips[i].name << " and " << kGameClips[k].name;
        }
    }
}

TEST(ClipBank, AnUnknownNameGivesAnEmptyClip) {
    const ClipBank bank;
    EXPECT_TRUE(bank.find("pistol disparo").empty()); // the game's names are exact
    EXPECT_EQ(bank.find("nope").get(), nullptr);
    EXPECT_EQ(bank.find("nope").name(), "");

    Engine without;
    EXPECT_TRUE(ClipBank::Load(without, "pistol_disparo").empty());
    Engine with;
    with.addModule(std::make_unique<ClipBank>());
    EXPECT_FALSE(ClipBank::Load(with, "pistol_disparo").empty());
}

TEST(ClipBank, AddedClipsReplaceByName) {
    ClipBank bank;
    bank.add(std::make_shared<const AudioClip>("click", std::vector<float>{0.5f, 2.0f, NAN}, 8000));
    const AudioClipRef click = bank.find("click");
    ASSERT_EQ(click->frames(), 3u);
    EXPECT_FLOAT_EQ(click->samples()[1], 1.0f); // clamped
    EXPECT_FLOAT_EQ(click->samples()[2], 0.0f); // not a number: silence
    EXPECT_DOUBLE_EQ(click->length(), 3.0 / 8000.0);
}

} // namespace
} // namespace zt
