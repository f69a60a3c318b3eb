/*
 * Pins down when the ad providers report back and what they record, counting in engine frames.
 * Calls only queue work: loads, openings and results take effect at a later frame start, and tests
 * log them with note(), which adds the frame number as "text@frame". Settings are changed by
 * copying the current ones, editing the copy and handing it back, before the calls they should
 * affect. The last test covers provider objects that outlive the engine.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace zt::adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reports of calls made in frame N's Update arrive at the start of frame N + 1, before its
// Update, outside any fixed step, on the game's thread, in the order they were produced.
TEST_F(AdsFixture, ReportsArriveAtTheNextFrameStartInOrderOnTheMainThread) {
    initialised();
    const auto mainThread = std::this_thread::get_id();
    // Both flags are only ever or-ed into, so a single report at the wrong time or on the wrong
    // thread stays visible to the end.
    bool offThread = false;
    bool inFixedStep = false;
    auto report = [&](const std::string& what) {
        offThread |= std::this_thread::get_id() != mainThread;
        inFixedStep |= engine.time().inFixedStep();
        note(what);
    };

    auto interstitial = ads.network().CreateInterstitial("unit-i");
    interstitial->OnLoaded.Subscribe([&] { report("interstitial loaded"); });
    auto rewarded = ads.network().rewardedVideo();
    rewarded->OnLoaded.Subscribe([&] { report("rewarded loaded"); });

    // The calls are made inside the coming frame's Update, not here, so that frame is the one to
    // count from.
    const std::uint64_t first = frame() + 1;
    Caller& caller = engine.CreateObject("Caller").AddComponent<Caller>();
    caller.onUpdate = [&](Caller& self) {
        note("update");
        if (frame() != first) return;
        interstitial->Load(AdRequest::Default());
        // Shown before the rewarded load is asked for, yet its result arrives after both loads.
        // Reports follow the order in which they are produced, not the order of the calls.
        ads.videoAds().Show("rewardedVideo", ShowOptions{[&](ShowResult r) { report(toString(r)); }, &self});
        rewarded->Load(AdRequest::Default(), "unit-r");
        EXPECT_THAT(log, ElementsAre("update@" + std::to_string(first))) << "nothing may call back during a call";
    };

    frames(1);
    EXPECT_FALSE(interstitial->IsLoaded()) << "not before the load completes";
    frames(1);
    const std::string next = "@" + std::to_string(first + 1);
    EXPECT_THAT(log, ElementsAre("update@" + std::to_string(first), "interstitial loaded" + next,
                                 "rewarded loaded" + next, "Finished" + next, "update" + next));
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_FALSE(offThread);
    EXPECT_FALSE(inFixedStep);
}

// A report posted by a handler while reports are delivered waits for a later frame start.
TEST_F(AdsFixture, AHandlerThatLoadsAgainHearsOfItNextFrameNotDuringTheDelivery) {
    auto interstitial = ads.network().CreateInterstitial("unit-i");
    int loads = 0;
    interstitial->OnLoaded.Subscribe([&] {
        note("loaded");
        // Loads again only the first time; without the count every report would start another
        // load. The second report carries frame 2, not a second entry for frame 1.
        if (++loads == 1) interstitial->Load(AdRequest::Default());
    });
    interstitial->Load(AdRequest::Default());
    frames(1);
    EXPECT_THAT(log, ElementsAre("loaded@1"));
    frames(1);
    EXPECT_THAT(log, ElementsAre("loaded@1", "loaded@2"));
}

// Both delays must have passed, so the later one decides: 40 frames outlast half a second at 60
// frames per second, while 1 frame does not.
struct DelayCase {
    const char* label;
    int frames;
    double seconds;
    std::uint64_t loadedAtFrame; // loads asked for before the first frame
};

class AdLoadDelay : public AdsFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AdLoadDelay, LoadsCompleteAtTheFirstFrameStartPastBothDelays) {
    const DelayCase& c = GetParam();
    AdSettings s = ads.settings();
    s.loadDelayFrames = c.frames;
    s.loadDelaySeconds = c.seconds;
    // Set before anything is asked for, so that the initialisation and the load both run under
    // these delays.
    ASSERT_TRUE(ads.setSettings(s).ok());

    auto interstitial = ads.network().CreateInterstitial("unit-i");
    interstitial->OnLoaded.Subscribe([&] { note("loaded"); });
    ads.videoAds().Initialize("game", true);
    interstitial->Load(AdRequest::Default());
    std::uint64_t initialisedAt = 0;
    // Steps one frame at a time to catch the exact frame of each event. The limit of 200 ends the
    // loop if one of them does not happen; the longest case needs 40.
    while (frame() < 200 && (log.empty() || initialisedAt == 0)) {
        frames(1);
        if (initialisedAt == 0 && ads.videoAds().IsInitialized()) initialisedAt = frame();
    }
    EXPECT_THAT(log, ElementsAre("loaded@" + std::to_string(c.loadedAtFrame)));
    EXPECT_EQ(initialisedAt, c.loadedAtFrame) << "the service initialises on the load delay too";
}

// The labels become the suffixes of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Delays, AdLoadDelay,
                         ::testing::Values(DelayCase{"next_frame", 1, 0.0, 1}, DelayCase{"three_frames", 3, 0.0, 3},
                                           // 30 frames of 1/60 s make half a second
                                           DelayCase{"half_a_second", 1, 0.5, 30},
                                           DelayCase{"frames_outlast_seconds", 40, 0.5, 40}),
                         [](const auto& named) { return std::string(named.param.label); });

// Starts from a result other than the default, so that falling back to defaults would be noticed
// as well. Zero delay frames and an unknown word are both refused, and the refusal quotes the
// word.
TEST_F(AdsFixture, ABadSettingKeepsTheCurrentOne) {
    use("skip");
    AdSettings bad = ads.settings();
    bad.loadDelayFrames = 0;
    EXPECT_FALSE(ads.setSettings(bad).ok());
    const Status word = ads.applySettingWord("maybe");
    EXPECT_FALSE(word.ok());
    EXPECT_NE(word.message().find("maybe"), std::string::npos);
    EXPECT_EQ(ads.settings().loadDelayFrames, 1);
    EXPECT_EQ(ads.settings().result, ShowResult::Skipped);
}

// What a client draws: the ad on screen with its countdown, ended by Skip or Close.
TEST_F(AdsFixture, AClientEndsTheAdOnScreenWithSkipOrCloseAtTheNextFrameStart) {
    initialised();
    AdSettings s = ads.settings();
    s.showSeconds = 5.0;
    // Without this the ad would end by itself once its length has run, and there would be nothing
    // left for the client to end.
    s.autoResolve = false;
    ASSERT_TRUE(ads.setSettings(s).ok());

    ads.videoAds().Show("rewardedVideo", ShowOptions{[&](ShowResult r) { note(toString(r)); }, nullptr});
    // Asked for while the first is still waiting, so it has to queue. Its own prefix tells the two
    // results apart in the log.
    ads.videoAds().Show("video", ShowOptions{[&](ShowResult r) { note(std::string("second ") + toString(r)); }, nullptr});
    EXPECT_EQ(ads.showing(), nullptr) << "an ad opens at the next frame start";
    frames(1);
    ASSERT_NE(ads.showing(), nullptr);
    // The kind is Video even for the placement named "rewardedVideo": the kind follows the
    // service, the name follows the placement.
    EXPECT_EQ(ads.showing()->kind, AdKind::Video);
    EXPECT_EQ(ads.showing()->name, "rewardedVideo");
    EXPECT_DOUBLE_EQ(ads.showing()->length, 5.0);
    EXPECT_DOUBLE_EQ(ads.showing()->secondsLeft, 5.0);
    frames(60);
    // 60 frames of 1/60 s take one second off the 5. The frame that opened the ad took nothing
    // off, and the tolerance absorbs the rounding of the frame step.
    EXPECT_NEAR(ads.showing()->secondsLeft, 4.0, 1e-4);
    // 660 frames make 11 seconds, well past the length, so the countdown has to stop at zero and
    // not go negative.
    frames(600);
    ASSERT_NE(ads.showing(), nullptr) << "without autoResolve the ad waits for the client";
    EXPECT_DOUBLE_EQ(ads.showing()->secondsLeft, 0.0);
    EXPECT_THAT(log, IsEmpty());

    ads.skipShowing();
    EXPECT_THAT(log, IsEmpty()) << "the result is a report like any other";
    frames(1);
    EXPECT_THAT(log, ElementsAre("Skipped@" + std::to_string(frame())));
    ASSERT_NE(ads.showing(), nullptr);
    EXPECT_EQ(ads.showing()->name, "video") << "the next ad in line opens when the first ends";

    // Ends the ad that is on screen now, which is the second one; these calls take no name.
    ads.finishShowing();
    frames(1);
    EXPECT_EQ(log.back(), "second Finished@" + std::to_string(frame()));
    EXPECT_EQ(ads.showing(), nullptr);
}

TEST_F(AdsFixture, HeadlessAdsEndByTheirResultOnceTheirLengthHasRun) {
    initialised();
    AdSettings s = ads.settings();
    s.showSeconds = 0.1; // six frames of 1/60 s
    ASSERT_TRUE(ads.setSettings(s).ok());
    use("skip");

    ads.videoAds().Show("video", ShowOptions{[&](ShowResult r) { note(toString(r)); }, nullptr});
    const std::uint64_t asked = frame();
    frames(1);
    ASSERT_NE(ads.showing(), nullptr);
    frames(10);
    // The ad opens one frame after the call and runs for six more, so it ends at asked + 7. The
    // test goes on to asked + 11, which would reveal a second report.
    EXPECT_THAT(log, ElementsAre("Skipped@" + std::to_string(asked + 7)));
    EXPECT_EQ(ads.showing(), nullptr);
}

TEST_F(AdsFixture, WithTheDefaultLengthAnAdOpensAndEndsAtTheNextFrameStart) {
    initialised();
    ads.videoAds().Show("video", ShowOptions{[&](ShowResult r) { note(toString(r)); }, nullptr});
    const std::uint64_t asked = frame();
    frames(1);
    EXPECT_THAT(log, ElementsAre("Finished@" + std::to_string(asked + 1)));
    EXPECT_EQ(ads.showing(), nullptr);
}

TEST_F(AdsFixture, ACallbackWhoseOwnerIsDestroyedIsDropped) {
    initialised();
    GameObject& owner = engine.CreateObject("VideoAds");
    Caller& c = owner.AddComponent<Caller>();
    // The last field names the owner whose lifetime guards the callback. The lambda writes to the
    // fixture's log, which outlives the owner, so a late call would show up there.
    ads.videoAds().Show("rewardedVideo", ShowOptions{[&](ShowResult r) { note(toString(r)); }, &c});
    engine.Destroy(owner);
    frames(2);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(AdsFixture, CallsAreRecordedWithWhetherSomethingWentOnScreen) {
    ads.videoAds().Initialize("game", true);
    // Refused calls are recorded too, marked "no". The same goes for the second Initialize, since
    // the service is already up by then.
    ads.videoAds().Show("video"); // not initialised yet
    frames(1);
    ads.videoAds().Initialize("other", false);
    // Without a name the record shows "video", the default placement.
    ads.videoAds().Show();
    auto interstitial = ads.network().CreateInterstitial("unit-i");
    interstitial->Load(AdRequest::Default());
    // The load was accepted but completes no earlier than the next frame start, so this show in
    // the same frame is refused.
    interstitial->Show();

    std::vector<std::string> seen;
    for (const AdCall& call : ads.calls()) {
        const char* what = call.what == AdCall::What::Initialize ? "init" : call.what == AdCall::What::Load ? "load" : "show";
        seen.push_back(std::string(what) + " " + toString(call.kind) + " " + call.name + (call.accepted ? " yes" : " no"));
    }
    EXPECT_THAT(seen, ElementsAre("init video game yes", "show video video no", "init video other no",
                                  "show video video yes", "load interstitial unit-i yes", "show interstitial unit-i no"));
    ads.clearCalls();
    EXPECT_TRUE(ads.calls().empty());
}

// Provider objects the game keeps may outlive the providers; they then do nothing.
TEST(AdProvidersLifetime, ObjectsKeptPastTheProvidersStayHarmless) {
    // Declared outside the block so that they outlive the engine, which owns the providers through
    // addModule.
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> rewarded;
    std::shared_ptr<BannerView> banner;
    {
        Engine engine;
        AdProviders& ads = engine.addModule(std::make_unique<AdProviders>(engine.time()));
        interstitial = ads.network().CreateInterstitial("unit-i");
        rewarded = ads.network().rewardedVideo();
        banner = ads.network().CreateBanner("unit-b", kStandardBanner, AdPosition::Top);
        interstitial->Load(AdRequest::Default());
        rewarded->Load(AdRequest::Default(), "unit-r");
        banner->Load(AdRequest::Default());
        engine.Tick(kFrame);
        interstitial->Show();
        // Declared after the engine and therefore destroyed before it, while its load is still
        // waiting.
        auto dropped = ads.network().CreateInterstitial("unit-i");
        dropped->Load(AdRequest::Default()); // dropped with a load pending
    }
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(rewarded->IsLoaded());
    EXPECT_FALSE(banner->IsVisible());
    // These calls have no result to compare: the test passes if they return without touching the
    // destroyed providers.
    interstitial->Load(AdRequest::Default());
    interstitial->Show();
    rewarded->Show();
    banner->Show();
}

} // namespace
} // namespace zt::adstest
