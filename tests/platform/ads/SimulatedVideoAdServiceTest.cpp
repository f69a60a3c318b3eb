/*
 * Drives the simulated video-ad service: initialisation, readiness per placement, and the result
 * handed to the callback of a show. Initialize needs a frame to complete, and no placement is
 * ready before that, so most tests begin with the fixture's initialised(). Show takes a placement
 * and a callback, and the outcome arrives during a later frame. Settings applied beforehand choose
 * which placements are ready and which result the callback hears.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace zt::adstest {
namespace {

using ::testing::ElementsAre;

const char* const kPlacements[] = {"video", "rewardedVideo", "interstitial"};

TEST_F(AdsFixture, PlacementsAreReadyOnlyOnceTheServiceHasInitialised) {
    for (const char* p : kPlacements) EXPECT_FALSE(ads.videoAds().IsReady(p)) << p;
    ads.videoAds().Initialize("game", true);
    for (const char* p : kPlacements) EXPECT_FALSE(ads.videoAds().IsReady(p)) << p << " while initialising";
    frames(1);
    for (const char* p : kPlacements) EXPECT_TRUE(ads.videoAds().IsReady(p)) << p;
    EXPECT_FALSE(ads.videoAds().IsReady("banner")) << "only the service's placements";
}

TEST_F(AdsFixture, InitialisingAgainDoesNoHarm) {
    initialised();
    ads.videoAds().Initialize("another", false);
    EXPECT_TRUE(ads.videoAds().IsReady("rewardedVideo")) << "a later call does not start over";
    // The identifier and the test mode are read from the simulated class, hence the cast; they
    // must still be those of the first call.
    auto& service = static_cast<SimulatedVideoAdService&>(ads.videoAds());
    EXPECT_EQ(service.gameId(), "game");
    EXPECT_TRUE(service.testMode());
}

TEST_F(AdsFixture, AnEmptyGameIdentifierNeverInitialises) {
    ads.videoAds().Initialize("", true);
    frames(3);
    EXPECT_FALSE(ads.videoAds().IsInitialized());
    EXPECT_FALSE(ads.videoAds().IsReady("video"));
}

TEST_F(AdsFixture, UnderNoneNoPlacementIsEverReady) {
    use("none");
    ads.videoAds().Initialize("game", true);
    std::vector<std::string> results;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        for (const char* p : kPlacements) ASSERT_FALSE(ads.videoAds().IsReady(p)) << p;
    }
    // The callback is called even though nothing can play, so a caller waiting for a result is not
    // left hanging.
    ads.videoAds().Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(toString(r)); }, nullptr});
    frames(1);
    EXPECT_THAT(results, ElementsAre("Failed")) << "a placement that is not ready reports Failed";
    EXPECT_EQ(ads.showing(), nullptr);
}

TEST_F(AdsFixture, ReadinessIsPerPlacement) {
    AdSettings s = ads.settings();
    s.readyPlacements = {"video"};
    ASSERT_TRUE(ads.setSettings(s).ok());
    initialised();
    EXPECT_TRUE(ads.videoAds().IsReady("video"));
    EXPECT_FALSE(ads.videoAds().IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.videoAds().IsReady("interstitial"));
}

struct ResultCase {
    const char* word;
    const char* result;
    bool reachesTheScreen;
};

class AdVideoResult : public AdsFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AdVideoResult, TheCallbackHearsTheConfiguredResultOnce) {
    const ResultCase& c = GetParam();
    use(c.word);
    AdSettings s = ads.settings();
    // About three frames long, so that the loop can catch the ad on the screen; its 30 frames
    // leave ample time for a second, unwanted callback to turn up.
    s.showSeconds = 0.05;
    ASSERT_TRUE(ads.setSettings(s).ok());
    initialised();

    std::vector<std::string> results;
    ads.videoAds().Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(toString(r)); }, nullptr});
    bool seenOnScreen = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        seenOnScreen |= ads.showing() != nullptr;
    }
    // The list must hold exactly one entry, so a missing result fails here just as a repeated one
    // does.
    EXPECT_THAT(results, ElementsAre(c.result));
    EXPECT_EQ(seenOnScreen, c.reachesTheScreen);
}

INSTANTIATE_TEST_SUITE_P(Words, AdVideoResult,
                         ::testing::Values(ResultCase{"ready", "Finished", true}, ResultCase{"finish", "Finished", true},
                                           ResultCase{"skip", "Skipped", true}, ResultCase{"fail", "Failed", false}),
                         [](const auto& named) { return std::string(named.param.word); });

// The won level's ShowAds asks for two placements one after the other.
TEST_F(AdsFixture, VideosAskedForInOneFrameEndInTheOrderAsked) {
    initialised();
    std::vector<std::string> results;
    ads.videoAds().Show("rewardedVideo", ShowOptions{[&](ShowResult) { results.push_back("rewardedVideo"); }, nullptr});
    ads.videoAds().Show("video", ShowOptions{[&](ShowResult) { results.push_back("video"); }, nullptr});
    // One frame is enough for both videos at the default show length, and the second request is
    // queued, not refused, while the first is pending.
    frames(1);
    EXPECT_THAT(results, ElementsAre("rewardedVideo", "video"));
}

TEST_F(AdsFixture, TheDefaultShowPlaysTheDefaultPlacement) {
    initialised();
    AdSettings s = ads.settings();
    // A full second, so the ad is still up after the single frame below and showing() can be asked
    // for its name.
    s.showSeconds = 1.0;
    ASSERT_TRUE(ads.setSettings(s).ok());
    ads.videoAds().Show();
    frames(1);
    ASSERT_NE(ads.showing(), nullptr);
    EXPECT_EQ(ads.showing()->name, "video");
    EXPECT_EQ(ads.calls().back().name, "video");
    EXPECT_TRUE(ads.calls().back().accepted);
}

} // namespace
} // namespace zt::adstest
