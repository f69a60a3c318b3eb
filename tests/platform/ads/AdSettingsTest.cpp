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
    for (const char* bad : {"", "Ready", "finished", "skip ", "on"}) {
        auto s = applyAdSettingWord(bad);
        ASSERT_FALSE(s.ok()) << '"' << bad << '"';
        EXPECT_EQ(s.message(), "unknown ads setting \"" + std::string(bad) + "\": use one of ready, none, finish, skip, fail");
    }
}

TEST(AdSettingsCheck, RejectsTimingsThatCannotHold) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* label;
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
    EXPECT_TRUE(AdSettings{}.check().ok());
    for (const Case& c : cases) {
        AdSettings s;
        c.spoil(s, nan);
        const Status st = s.check();
        EXPECT_FALSE(st.ok()) << c.label;
        EXPECT_EQ(st.message().rfind("ads: ", 0), 0u) << st.message();
    }
}

} // namespace
} // namespace zt::adstest
