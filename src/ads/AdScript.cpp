#include "ads/AdScript.h"

#include "platform/ads/AdIdentifiers.h"
#include "platform/ads/AdProviders.h"
#include "platform/core/Engine.h"

namespace zt {

AdScript::AdScript() : adID(AdIdentifiers{}.bannerUnitId) {}

void AdScript::Start() { showBannerAd(); }

void AdScript::showBannerAd() {
    AdProviders* ads = engine().module<AdProviders>();
    if (!ads) return;
    bannerView = ads->network().CreateBanner(adID, kStandardBanner, AdPosition::Top);
    bannerView->Load(AdRequest::Default());
    // Loads complete at a later frame start, so subscribing after the request misses nothing.
    bannerView->OnLoaded.Subscribe(*this, [this] { OnAdLoadedBanner(); });
}

void AdScript::OnAdLoadedBanner() {
    if (bannerView) bannerView->Show();
}

} // namespace zt
