/*
 * Drives the simulated ad network through AdsFixture and compares the events each ad reports with
 * the expected order. A test creates or fetches an ad, subscribes a list of strings to it with
 * listen, calls Load, and runs a frame so that the load can complete; Show is followed by further
 * frames in the same way. Handlers have to be subscribed before the frame that delivers an event,
 * or the list misses it. The settings in force decide whether a load fills and how a show ends, so
 * tests that need another outcome change them before loading or showing.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace zt::adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The handlers keep a reference to the list, so the list must stay alive for as long as frames can
// still deliver events to it.
void listen(InterstitialAd& ad, std::vector<std::string>& events) {
    ad.OnLoaded.Subscribe([&events] { events.push_back("loaded"); });
    ad.OnFailedToLoad.Subscribe([&events](const std::string& why) { events.push_back("failed: " + why); });
    ad.OnOpening.Subscribe([&events] { events.push_back("opening"); });
    ad.OnClosed.Subscribe([&events] { events.push_back("closed"); });
}

void listen(RewardedVideoAd& ad, std::vector<std::string>& events) {
    ad.OnLoaded.Subscribe([&events] { events.push_back("loaded"); });
    ad.OnFailedToLoad.Subscribe([&events](const std::string& why) { events.push_back("failed: " + why); });
    ad.OnOpening.Subscribe([&events] { events.push_back("opening"); });
    ad.OnStarted.Subscribe([&events] { events.push_back("started"); });
    ad.OnRewarded.Subscribe([&events](const AdReward& r) {
        // The cast drops the decimals: an amount of 100.0 is logged as "rewarded 100 coins", where
        // to_string on the double would give "100.000000".
        events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    ad.OnClosed.Subscribe([&events] { events.push_back("closed"); });
}

TEST_F(AdsFixture, AnInterstitialIsLoadedFromItsCompletedLoadUntilItIsShown) {
    std::vector<std::string> events;
    auto ad = ads.network().CreateInterstitial("unit-i");
    listen(*ad, events);
    ad->Load(AdRequest::Default());
    // Load only starts the work; the result arrives with the next frame, even under the default
    // settings.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show(); // not loaded: nothing happens
    frames(1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_THAT(events, ElementsAre("loaded"));

    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "used up the moment it is shown";
    ad->Show(); // a second show in the same frame finds nothing
    // With the default show length one frame is enough for both the opening and the closing.
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "closed"));
    // Further frames bring neither a new load nor a repeated event: a used ad stays empty until
    // Load is called again.
    frames(5);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "closed"));
}

TEST_F(AdsFixture, EachInterstitialCreatedIsIndependent) {
    std::vector<std::string> a;
    std::vector<std::string> b;
    auto first = ads.network().CreateInterstitial("unit-i");
    auto second = ads.network().CreateInterstitial("unit-i");
    // The same unit identifier still gives two objects; nothing is looked up or shared by
    // identifier.
    ASSERT_NE(first, second);
    listen(*first, a);
    listen(*second, b);

    first->Load(AdRequest::Default());
    frames(1);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_FALSE(second->IsLoaded()) << "a load of one loads no other";

    // Both ads are loaded before the first is shown, since only then could a shared loaded state
    // show up as the second one losing its ad.
    second->Load(AdRequest::Default());
    frames(1);
    first->Show();
    EXPECT_TRUE(second->IsLoaded()) << "showing one uses up no other";
    frames(1);
    EXPECT_THAT(a, ElementsAre("loaded", "opening", "closed"));
    EXPECT_THAT(b, ElementsAre("loaded"));
}

TEST_F(AdsFixture, TheRewardedVideoIsOneSharedObject) {
    auto shop = ads.network().rewardedVideo();
    auto other = ads.network().rewardedVideo();
    ASSERT_EQ(shop, other);

    std::vector<std::string> events;
    listen(*shop, events);
    shop->Load(AdRequest::Default(), "unit-r");
    EXPECT_FALSE(other->IsLoaded());
    frames(1);
    // The load was asked for through one pointer and is seen through the other. The handlers were
    // also subscribed through shop, yet they hear the show started through other.
    EXPECT_TRUE(other->IsLoaded());
    other->Show();
    EXPECT_FALSE(shop->IsLoaded());
    frames(1);
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "started", "rewarded 100 coins", "closed"));
    EXPECT_FALSE(shop->IsLoaded());
}

// One row per word: the events expected from each kind of ad after its load, and whether the ad is
// ever seen on the screen.
struct EndingCase {
    const char* word;
    std::vector<std::string> rewardedEvents; // after "loaded"
    std::vector<std::string> interstitialEvents;
    bool reachesTheScreen;
};

class AdNetworkEnding : public AdsFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AdNetworkEnding, TheResultDecidesTheEventsAndOnlyAFinishedVideoRewards) {
    const EndingCase& c = GetParam();
    use(c.word);
    // Read back after the word has been applied, so that the new show length is added to the
    // word's result and does not replace it.
    AdSettings s = ads.settings();
    // At 60 frames a second 0.05 s is about three frames, so an ad that opens is still up between
    // frames, where showing() can see it.
    s.showSeconds = 0.05;
    ASSERT_TRUE(ads.setSettings(s).ok());

    std::vector<std::string> rewardedEvents;
    std::vector<std::string> interstitialEvents;
    auto rewarded = ads.network().rewardedVideo();
    auto interstitial = ads.network().CreateInterstitial("unit-i");
    listen(*rewarded, rewardedEvents);
    listen(*interstitial, interstitialEvents);
    rewarded->Load(AdRequest::Default(), "unit-r");
    interstitial->Load(AdRequest::Default());
    frames(1);
    rewarded->Show();
    interstitial->Show();
    bool seenOnScreen = false;
    // Twenty frames are about 0.33 s, more than the 0.1 s both ads need even if one has to wait
    // for the other.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // Collected over all the frames, because the ad has already gone again by the time the
        // loop ends.
        seenOnScreen |= ads.showing() != nullptr;
    }
    // The load succeeds for all three words, "fail" included; the words differ only in what
    // follows the show.
    std::vector<std::string> expectedRewarded{"loaded"};
    expectedRewarded.insert(expectedRewarded.end(), c.rewardedEvents.begin(), c.rewardedEvents.end());
    std::vector<std::string> expectedInterstitial{"loaded"};
    expectedInterstitial.insert(expectedInterstitial.end(), c.interstitialEvents.begin(), c.interstitialEvents.end());
    EXPECT_EQ(rewardedEvents, expectedRewarded);
    EXPECT_EQ(interstitialEvents, expectedInterstitial);
    EXPECT_EQ(seenOnScreen, c.reachesTheScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Words, AdNetworkEnding,
    ::testing::Values(
        EndingCase{"finish", {"opening", "started", "rewarded 100 coins", "closed"}, {"opening", "closed"}, true},
        EndingCase{"skip", {"opening", "started", "closed"}, {"opening", "closed"}, true},
        // A failed ad never opens; it closes so that a caller waiting for the close goes on.
        EndingCase{"fail", {"closed"}, {"closed"}, false}),
    [](const auto& named) { return std::string(named.param.word); });

TEST_F(AdsFixture, ABannerShowsOnceLoadedAndStays) {
    int loadedEvents = 0;
    auto banner = ads.network().CreateBanner("unit-b", kStandardBanner, AdPosition::Top);
    banner->OnLoaded.Subscribe([&] {
        ++loadedEvents;
        // Show is called from inside the load's own report, and the banner has to be visible by
        // the end of that same frame.
        banner->Show();
    });
    banner->Load(AdRequest::Default());
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_TRUE(ads.visibleBanners().empty());
    frames(1);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(banner->IsVisible());

    // A weak pointer does not keep the banner alive, so the lock further down succeeds only if
    // something other than this test still owns it.
    std::weak_ptr<BannerView> kept = banner;
    banner.reset(); // the scene that asked for it is gone
    // About five seconds: the banner neither times out nor vanishes with the last pointer held
    // here.
    frames(300);
    ASSERT_EQ(ads.visibleBanners().size(), 1u);
    const auto onScreen = ads.visibleBanners().front();
    EXPECT_EQ(onScreen->unitId(), "unit-b");
    EXPECT_EQ(onScreen->position(), AdPosition::Top);
    EXPECT_EQ(onScreen->size().width, kStandardBanner.width);
    EXPECT_EQ(onScreen->size().height, kStandardBanner.height);

    auto again = kept.lock();
    ASSERT_TRUE(again);
    again->Hide();
    EXPECT_TRUE(ads.visibleBanners().empty());
    // Hide can be undone without a new load; after Destroy the same call has no effect.
    again->Show();
    EXPECT_EQ(ads.visibleBanners().size(), 1u);
    again->Destroy();
    again->Show();
    EXPECT_TRUE(ads.visibleBanners().empty());
}

TEST_F(AdsFixture, ABannerShownBeforeItsLoadAppearsWhenTheLoadCompletes) {
    auto banner = ads.network().CreateBanner("unit-b", kStandardBanner, AdPosition::Top);
    // The wish to be shown is remembered: no second Show follows, and the completed load alone
    // makes the banner visible.
    banner->Show();
    banner->Load(AdRequest::Default());
    EXPECT_FALSE(banner->IsVisible());
    frames(1);
    EXPECT_TRUE(banner->IsVisible());
}

// `none`: every load fails and nothing counts as loaded, for every kind of network ad.
TEST_F(AdsFixture, UnderNoneNoNetworkAdEverLoads) {
    use("none");
    std::vector<std::string> interstitialEvents;
    std::vector<std::string> rewardedEvents;
    std::vector<std::string> bannerEvents;
    auto interstitial = ads.network().CreateInterstitial("unit-i");
    auto rewarded = ads.network().rewardedVideo();
    auto banner = ads.network().CreateBanner("unit-b", kStandardBanner, AdPosition::Top);
    listen(*interstitial, interstitialEvents);
    listen(*rewarded, rewardedEvents);
    banner->OnLoaded.Subscribe([&] { bannerEvents.push_back("loaded"); });
    banner->OnFailedToLoad.Subscribe([&](const std::string& why) { bannerEvents.push_back("failed: " + why); });

    interstitial->Load(AdRequest::Default());
    rewarded->Load(AdRequest::Default(), "unit-r");
    banner->Load(AdRequest::Default());
    banner->Show();
    // Two seconds of frames, checked one by one, so that even a brief loaded state would be
    // caught. The lists below then hold a single failure each, so a failed load is not tried again
    // by itself.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_FALSE(interstitial->IsLoaded());
        ASSERT_FALSE(rewarded->IsLoaded());
        ASSERT_FALSE(banner->IsVisible());
    }
    // Showing an ad that never loaded adds no event, not even "closed". This differs from the word
    // "fail", where a loaded ad is shown and does report its close.
    interstitial->Show();
    rewarded->Show();
    frames(2);
    EXPECT_THAT(interstitialEvents, ElementsAre("failed: No fill"));
    EXPECT_THAT(rewardedEvents, ElementsAre("failed: No fill"));
    EXPECT_THAT(bannerEvents, ElementsAre("failed: No fill"));
    EXPECT_TRUE(ads.visibleBanners().empty());
}

TEST_F(AdsFixture, SwitchingToNoneLeavesNothingLoadedAtOnce) {
    auto interstitial = ads.network().CreateInterstitial("unit-i");
    interstitial->Load(AdRequest::Default());
    frames(1);
    ASSERT_TRUE(interstitial->IsLoaded());
    use("none");
    // Asked without running a frame in between: the new setting counts at once, also for an ad
    // whose load had already completed.
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    frames(1);
    EXPECT_EQ(ads.showing(), nullptr);
    // The refused show is still entered in the call log, marked as not accepted.
    EXPECT_FALSE(ads.calls().back().accepted);
}

TEST_F(AdsFixture, AnAdUnitWithoutAnIdentifierNeverLoads) {
    std::vector<std::string> events;
    auto interstitial = ads.network().CreateInterstitial("");
    listen(*interstitial, events);
    interstitial->Load(AdRequest::Default());
    frames(1);
    EXPECT_FALSE(interstitial->IsLoaded());
    // The network would fill here, so the reason is the empty identifier and differs from the "No
    // fill" of the word "none".
    EXPECT_THAT(events, ElementsAre("failed: Invalid ad unit"));
}

TEST_F(AdsFixture, ADestroyedInterstitialDropsItsPendingLoad) {
    std::vector<std::string> events;
    auto interstitial = ads.network().CreateInterstitial("unit-i");
    listen(*interstitial, events);
    interstitial->Load(AdRequest::Default());
    // Destroyed before any frame has run, while the load is still pending; neither a success nor a
    // failure may be reported afterwards.
    interstitial->Destroy();
    frames(2);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(interstitial->IsLoaded());
}

} // namespace
} // namespace zt::adstest
