/*
 * Checks which placement each VideoAds button shows and when a show pays gold. After AdsBtn shows
 * the rewarded video, the service reports the result at the next frame start, and a finished one
 * adds 100 to the stored total, saves it and updates the label. The tests follow this through the
 * recorded ad calls, the store and the "goldUI" label. Gold and label are first read at creation,
 * so a test sets them up before it boots.
 */
#include <gtest/gtest.h>

#include "ads/VideoAds.h"
#include "flow/FlowFixture.h"
#include "flow/SaveKeys.h"
#include "platform/ads/AdIdentifiers.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace zt::flowtest {
namespace {

class VideoAdsTest : public FlowFixture {
protected:
    // The menu scene with a gold label, as the scene that holds the ads button has.
    void bootWithLabel(bool withLabel = true) {
        // Registered before boot, so that the label is there when VideoAds is created and writes
        // the gold to it.
        if (withLabel) {
            scenes->add(0, [](Engine& e, FlowScenes::Roots& roots) {
                GameObject& g = e.CreateTemplate("goldUI");
                g.AddComponent<Text>();
                roots.push_back(&g);
            });
        }
        boot();
        frames(1); // the service has initialised
        ASSERT_NE(videoAds(), nullptr);
    }
    // Starts from the current settings and replaces only the ready placements, so other settings a
    // test has made stay. A placement left out of the set is not ready.
    void setReady(std::set<std::string> placements) {
        AdSettings s = ads.settings();
        s.readyPlacements = std::move(placements);
        ASSERT_TRUE(ads.setSettings(s).ok());
    }
    // Gives placement names in the order they were shown, from the start of the test or the last
    // clearCalls.
    std::vector<std::string> videoShows() const {
        std::vector<std::string> out;
        for (const AdCall& c : adCalls(AdCall::What::Show, AdKind::Video)) out.push_back(c.name);
        return out;
    }
    // A key that was never stored reads as 0, so tests that expect no payment also ask HasKey.
    std::int32_t storedGold() const { return store.GetInt(SaveKeys::kGold); }
};

TEST_F(VideoAdsTest, CreationInitialisesTheServiceAndShowsTheStoredGold) {
    store.SetInt(SaveKeys::kGold, 250);
    bootWithLabel();
    VideoAds& v = *videoAds();
    EXPECT_EQ(v.gameID, AdIdentifiers{}.gameId);
    const auto inits = adCalls(AdCall::What::Initialize, AdKind::Video);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].name, AdIdentifiers{}.gameId);
    EXPECT_TRUE(ads.videoAds().IsInitialized());
    EXPECT_EQ(v.meuGold, 250);
    EXPECT_EQ(label("goldUI")->text, "250");
}

TEST_F(VideoAdsTest, AWatchedRewardedVideoPaysOneHundredOncePerPress) {
    store.SetInt(SaveKeys::kGold, 30);
    bootWithLabel();
    VideoAds& v = *videoAds();
    recorder->clear();
    v.AdsBtn();
    EXPECT_EQ(recorder->count("click"), 1u);
    EXPECT_EQ(videoShows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(v.adsBtnAcionado);
    EXPECT_FALSE(v.coletou);
    frames(1); // the video ends Finished at the next frame start
    EXPECT_TRUE(v.coletou);
    EXPECT_EQ(storedGold(), 130);
    // The saved copy holds text, hence "130"; this checks that the payment was saved and not only
    // set.
    EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), std::optional<std::string>("130"));
    EXPECT_EQ(v.meuGold, 130);
    EXPECT_EQ(label("goldUI")->text, "130");

    // coletou is already true here, so the total stays at 130 instead of rising to 230.
    v.HandleShowResult(ShowResult::Finished); // a second report for the same press
    EXPECT_EQ(storedGold(), 130);

    // A new press allows one more payment: 130 + 100 = 230.
    v.AdsBtn();
    frames(1);
    EXPECT_EQ(storedGold(), 230);
    EXPECT_EQ(label("goldUI")->text, "230");
}

TEST_F(VideoAdsTest, OnlyAFinishedVideoPays) {
    bootWithLabel();
    VideoAds& v = *videoAds();
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped}) {
        v.AdsBtn();
        // Handed in directly with no frame in between, since the service would report its own
        // result at the next frame start.
        v.HandleShowResult(r);
        EXPECT_EQ(storedGold(), 0) << toString(r);
        EXPECT_FALSE(v.coletou);
    }
    // The same rule through the service itself; HasKey shows that the gold was not written even as
    // 0.
    ASSERT_TRUE(ads.applySettingWord("skip").ok());
    v.AdsBtn();
    frames(2);
    EXPECT_FALSE(store.HasKey(SaveKeys::kGold));
}

TEST_F(VideoAdsTest, ThePaymentIsAddedToTheStoredTotalNotToTheGoldReadAtCreation) {
    store.SetInt(SaveKeys::kGold, 40);
    bootWithLabel();
    // The payment must give 500 + 100 = 600; adding to the 40 read at creation would give 140.
    store.SetInt(SaveKeys::kGold, 500); // earned elsewhere since
    videoAds()->AdsBtn();
    frames(1);
    EXPECT_EQ(storedGold(), 600);
}

TEST_F(VideoAdsTest, WithoutAGoldLabelThePaymentIsStillStoredAndSaved) {
    bootWithLabel(false);
    EXPECT_EQ(videoAds()->goldUI.get(), nullptr);
    videoAds()->AdsBtn();
    frames(1);
    EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), std::optional<std::string>("100"));
}

TEST_F(VideoAdsTest, TheAdsButtonFallsBackToTheVideoThatPaysNothing) {
    bootWithLabel();
    setReady({"video"});
    VideoAds& v = *videoAds();
    v.AdsBtn();
    EXPECT_EQ(videoShows(), std::vector<std::string>{"video"});
    EXPECT_EQ(adCalls(AdCall::What::Initialize, AdKind::Video).size(), 2u); // initialised again
    EXPECT_TRUE(v.adsBtnAcionado);
    // The press flag is set, yet the finished "video" placement leaves the store untouched: the
    // flag alone does not earn gold.
    frames(2);
    EXPECT_FALSE(store.HasKey(SaveKeys::kGold));
}

TEST_F(VideoAdsTest, WithNothingReadyTheAdsButtonShowsNothing) {
    bootWithLabel();
    setReady({});
    videoAds()->AdsBtn();
    EXPECT_TRUE(videoShows().empty());
    EXPECT_FALSE(videoAds()->adsBtnAcionado);
}

TEST_F(VideoAdsTest, ShowAdsAsksForBothVideosAndPaysNothing) {
    bootWithLabel();
    videoAds()->ShowAds();
    EXPECT_EQ(videoShows(), (std::vector<std::string>{"rewardedVideo", "video"}));
    // Gives both videos time to end, so a payment would have been stored by now.
    frames(2);
    EXPECT_FALSE(store.HasKey(SaveKeys::kGold));
    setReady({"video"});
    // Without this the list would still hold the two names from the first call.
    ads.clearCalls();
    videoAds()->ShowAds();
    EXPECT_EQ(videoShows(), std::vector<std::string>{"video"});
}

TEST_F(VideoAdsTest, TheRewardButtonShowsTheFirstReadyVideoWithoutPaying) {
    struct Case {
        std::set<std::string> ready;
        std::vector<std::string> shown;
        bool pressed;
    };
    bootWithLabel();
    for (const Case& c : {Case{{"rewardedVideo", "video"}, {"rewardedVideo"}, true}, Case{{"video"}, {"video"}, true},
                          Case{{"interstitial"}, {}, false}}) {
        setReady(c.ready);
        ads.clearCalls();
        // The first two rows leave the flag true, so it is reset for the last row to show that
        // nothing was pressed.
        videoAds()->adsBtnAcionado = false;
        videoAds()->showAdsReward();
        EXPECT_EQ(videoShows(), c.shown);
        EXPECT_EQ(videoAds()->adsBtnAcionado, c.pressed);
        frames(2);
    }
    EXPECT_FALSE(store.HasKey(SaveKeys::kGold));
}

TEST_F(VideoAdsTest, TheInterstitialButtonShowsThatPlacementWhenReady) {
    bootWithLabel();
    videoAds()->showAdsInterstitial();
    EXPECT_EQ(videoShows(), std::vector<std::string>{"interstitial"});
    // "video" is ready but is not used instead: this button has no fallback.
    setReady({"video"});
    ads.clearCalls();
    videoAds()->showAdsInterstitial();
    EXPECT_TRUE(videoShows().empty());
}

TEST_F(VideoAdsTest, ALaterCopyDestroysItsObjectButStillInitialisesAndShowsTheGold) {
    scenes->add(16, [](Engine& e, FlowScenes::Roots& roots) {
        GameObject& g = e.CreateTemplate("goldUI");
        g.AddComponent<Text>();
        roots.push_back(&g);
        GameObject& copy = e.CreateTemplate("AdsCopy");
        copy.AddComponent<VideoAds>();
        roots.push_back(&copy);
    });
    bootWithLabel(false);
    VideoAds* first = videoAds();
    // Stored after the first VideoAds was created without a label, so the 75 shown below can only
    // come from the later copy.
    store.SetInt(SaveKeys::kGold, 75);
    load(16);
    EXPECT_EQ(videoAds(), first);
    EXPECT_TRUE(named("AdsCopy").empty());
    // One initialisation from the kept object and one from the copy, which runs it although its
    // object is destroyed.
    EXPECT_EQ(adCalls(AdCall::What::Initialize, AdKind::Video).size(), 2u);
    EXPECT_EQ(label("goldUI")->text, "75");
    EXPECT_EQ(first->goldUI.get(), nullptr);
}

TEST_F(VideoAdsTest, APaymentOnALaterVisitShowsInThatVisitsLabel) {
    // The menu again, as a player comes back to it: its own label and its own copy of the
    // ads front, which gives way to the kept one.
    scenes->add(16, [](Engine& e, FlowScenes::Roots& roots) {
        GameObject& g = e.CreateTemplate("goldUI");
        g.AddComponent<Text>();
        roots.push_back(&g);
        GameObject& copy = e.CreateTemplate("AdsCopy");
        copy.AddComponent<VideoAds>();
        roots.push_back(&copy);
    });
    store.SetInt(SaveKeys::kGold, 40);
    bootWithLabel();
    VideoAds& kept = *videoAds();
    load(16);
    ASSERT_EQ(videoAds(), &kept);
    ASSERT_EQ(label("goldUI")->text, "40");
    // The kept object was created with the first visit's label, so the payment has to reach the
    // label of the scene now loaded: 40 + 100 = 140.
    kept.AdsBtn();
    frames(1);
    EXPECT_EQ(storedGold(), 140);
    EXPECT_EQ(label("goldUI")->text, "140");
}

TEST(VideoAdsBareTest, WithoutAdProvidersOrStoreTheButtonsDoNothing) {
    Engine engine;
    auto& v = engine.CreateObject("Ads").AddComponent<VideoAds>();
    // Pressed before a frame has run, with neither service present: each button has to return
    // without showing or storing, and the press flag stays false.
    v.AdsBtn();
    v.ShowAds();
    v.showAdsReward();
    v.showAdsInterstitial();
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(v.adsBtnAcionado);
    EXPECT_EQ(VideoAds::instance.get(), &v);
}

} // namespace
} // namespace zt::flowtest
