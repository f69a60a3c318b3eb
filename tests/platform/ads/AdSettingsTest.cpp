/*
 * Checks how a one-word setting turns into a full AdSettings, and which settings are refused. Both
 * word functions take a base and return either new settings or an error, so the result of one call
 * can serve as the base of the next; the placement tests chain them that way to see what each word
 * leaves alone. The check of timings starts from default settings and spoils one field at a time.
 * No engine or provider runs here: the settings are compared as plain values.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/ads/AdSettings.h"

namespace zt::adstest {
namespace {

struct WordCase {
    const char* word;
    bool everythingReady; // all three placements ready and the network fills
    ShowResult result;
};

class AdSettingWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(AdSettingWord, SetsAvailabilityAndResultAndKeepsTheTiming) {
    const WordCase& c = GetParam();
    AdSettings base;
    base.readyPlacements = {"video"};
    // Starts as the opposite of what the row expects, so the word has to write it: for "ready" it
    // begins false and must end true. The one-entry ready set above likewise differs from both the
    // full and the empty set.
    base.networkFills = !c.everythingReady;
    base.result = ShowResult::Skipped;
    base.loadDelayFrames = 7;
    base.loadDelaySeconds = 0.5;
    base.showSeconds = 3.0;
    base.autoResolve = false;
    base.reward = AdReward{"gems", 5.0};

    auto s = applyAdSettingWord(c.word, base);
    ASSERT_TRUE(s.ok()) << s.message();
    const AdSettings& got = s.value();
    if (c.everythingReady) {
        EXPECT_EQ(got.readyPlacements, (std::set<std::string>{"video", "rewardedVideo", "interstitial"}));
        EXPECT_TRUE(got.networkFills);
    } else {
        EXPECT_TRUE(got.readyPlacements.empty());
        EXPECT_FALSE(got.networkFills);
    }
    EXPECT_EQ(got.result, c.result);
    // From here on the values are the ones set in base, which shows that a word does not reset the
    // timing, autoResolve or the reward type.
    EXPECT_EQ(got.loadDelayFrames, 7);
    EXPECT_DOUBLE_EQ(got.loadDelaySeconds, 0.5);
    EXPECT_DOUBLE_EQ(got.showSeconds, 3.0);
    EXPECT_FALSE(got.autoResolve);
    EXPECT_EQ(got.reward.type, "gems");
}

INSTANTIATE_TEST_SUITE_P(Words, AdSettingWord,
                         ::testing::Values(WordCase{"ready", true, ShowResult::Finished},
                                           WordCase{"finish", true, ShowResult::Finished},
                                           WordCase{"skip", true, ShowResult::Skipped},
                                           WordCase{"fail", true, ShowResult::Failed},
                                           WordCase{"none", false, ShowResult::Finished}),
                         [](const auto& named) { return std::string(named.param.word); });

TEST(AdSettingWords, AnUnknownWordIsAClearErrorNamingTheWordAndTheChoices) {
    // Near misses on purpose: wrong case, a longer form and a trailing blank show that words are
    // matched exactly, with no trimming.
    for (const char* bad : {"", "Ready", "finished", "skip ", "on"}) {
        auto s = applyAdSettingWord(bad);
        ASSERT_FALSE(s.ok()) << '"' << bad << '"';
        EXPECT_EQ(s.message(), "unknown ads setting \"" + std::string(bad) + "\": use one of ready, none, finish, skip, fail");
    }
}

// One placement's word changes that placement only; a word for every placement then sets
// them all again.
TEST(AdPlacementSettingWords, SetOnePlacementAndLeaveTheRest) {
    AdSettings base;
    base.result = ShowResult::Finished;
    auto skipped = applyPlacementSettingWord("rewardedVideo", "skip", base);
    ASSERT_TRUE(skipped.ok()) << skipped.message();
    EXPECT_EQ(skipped->resultFor(true, "rewardedVideo"), ShowResult::Skipped);
    EXPECT_EQ(skipped->resultFor(true, "video"), ShowResult::Finished);
    // The ad network's ads are no placement of the video-ad service.
    EXPECT_EQ(skipped->resultFor(false, "rewardedVideo"), ShowResult::Finished);

    // Built on the previous result, not on base, so removing "video" from the ready set is seen to
    // leave the other two in it.
    auto off = applyPlacementSettingWord("video", "none", skipped.value());
    ASSERT_TRUE(off.ok());
    EXPECT_EQ(off->readyPlacements, (std::set<std::string>{"rewardedVideo", "interstitial"}));
    EXPECT_TRUE(off->networkFills);
    // "fail" makes the placement ready again: the failure belongs to the show, not to the
    // readiness.
    auto back = applyPlacementSettingWord("video", "fail", off.value());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->readyPlacements.count("video"), 1u);
    EXPECT_EQ(back->resultFor(true, "video"), ShowResult::Failed);

    // At this point rewardedVideo is set to Skipped and video to Failed; both must come back as
    // Finished, so a word for all has to override the results set per placement.
    auto all = applyAdSettingWord("finish", back.value());
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->resultFor(true, "rewardedVideo"), ShowResult::Finished);
    EXPECT_EQ(all->resultFor(true, "video"), ShowResult::Finished);

    auto unknown = applyPlacementSettingWord("banner", "ready", base);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.message(), "ads: no placement is called \"banner\" (placements: interstitial, rewardedVideo, video)");
    EXPECT_FALSE(applyPlacementSettingWord("video", "sometimes", base).ok());
}

TEST(AdSettingsCheck, RejectsTimingsThatCannotHold) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* label;
        // A plain function pointer takes only lambdas without captures, so the NaN is handed in as
        // the second argument instead of being captured.
        void (*spoil)(AdSettings&, double);
    };
    const Case cases[] = {
        {"no frame of delay", [](AdSettings& s, double) { s.loadDelayFrames = 0; }},
        {"negative delay", [](AdSettings& s, double) { s.loadDelaySeconds = -1.0; }},
        {"NaN delay", [](AdSettings& s, double n) { s.loadDelaySeconds = n; }},
        {"NaN show length", [](AdSettings& s, double n) { s.showSeconds = n; }},
        {"negative show length", [](AdSettings& s, double) { s.showSeconds = -0.1; }},
        {"no default placement", [](AdSettings& s, double) { s.defaultPlacement.clear(); }},
        {"infinite reward", [](AdSettings& s, double) { s.reward.amount = std::numeric_limits<double>::infinity(); }},
    };
    // The control: untouched defaults pass, so each failure below comes from the one field that
    // was spoiled.
    EXPECT_TRUE(AdSettings{}.check().ok());
    for (const Case& c : cases) {
        AdSettings s;
        c.spoil(s, nan);
        const Status st = s.check();
        EXPECT_FALSE(st.ok()) << c.label;
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix; a message without it gives npos.
        EXPECT_EQ(st.message().rfind("ads: ", 0), 0u) << st.message();
    }
}

} // namespace
} // namespace zt::adstest
