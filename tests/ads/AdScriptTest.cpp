/*
 * Checks that AdScript requests a banner as its scene starts, that the banner is visible only once
 * it has loaded, and that it outlives the scene. Scene 15 holds one object with the component; the
 * tests boot, load that scene, run frames and read the ads service. The last test uses a plain
 * Engine without ad providers.
 */
#include <gtest/gtest.h>

#include "ads/AdScript.h"
#include "flow/FlowFixture.h"
#include "platform/ads/AdIdentifiers.h"

namespace zt::flowtest {
namespace {

class AdScriptTest : public FlowFixture {
protected:
    void SetUp() override {
        scenes->add(15, [](Engine& e, FlowScenes::Roots& roots) {
            GameObject& o = e.CreateTemplate("Banner");
            o.AddComponent<AdScript>();
            roots.push_back(&o);
        });
    }
};

TEST_F(AdScriptTest, ABannerAtTheTopIsRequestedAtSceneStartAndShownOnceLoaded) {
    boot();
    load(15);
    AdScript& a = *named("Banner").at(0)->GetComponent<AdScript>();
    EXPECT_EQ(a.adID, AdIdentifiers{}.bannerUnitId);
    ASSERT_NE(a.bannerView, nullptr);
    EXPECT_EQ(a.bannerView->position(), AdPosition::Top);
    EXPECT_EQ(a.bannerView->size().width, kStandardBanner.width);
    EXPECT_EQ(a.bannerView->size().height, kStandardBanner.height);
    // The request exists already, but the load completes only in the next frame.
    EXPECT_TRUE(ads.visibleBanners().empty());
    frames(1);
    ASSERT_EQ(ads.visibleBanners().size(), 1u);
    EXPECT_EQ(ads.visibleBanners()[0]->unitId(), AdIdentifiers{}.bannerUnitId);
    // The banner stays after its scene has gone.
    load(16);
    frames(1);
    EXPECT_EQ(ads.visibleBanners().size(), 1u);
}

TEST_F(AdScriptTest, ABannerThatDoesNotLoadIsNeverShown) {
    // Has to come before the scene loads, because the banner is requested at scene start.
    ASSERT_TRUE(ads.applySettingWord("none").ok());
    boot();
    load(15);
    frames(3);
    EXPECT_TRUE(ads.visibleBanners().empty());
}

TEST(AdScriptBareTest, WithoutAdProvidersNothingIsRequested) {
    Engine engine;
    auto& a = engine.CreateObject("Banner").AddComponent<AdScript>();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(a.bannerView, nullptr);
}

} // namespace
} // namespace zt::flowtest
