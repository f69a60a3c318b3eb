#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace zt {

class BannerView;

// Puts an ad network banner at the top of the screen when its scene starts. The banner is
// shown once it has loaded and is never hidden.
class AdScript : public ComponentOf<AdScript> {
public:
    AdScript();

    std::string adID; // the banner ad-unit identifier of this build
    std::shared_ptr<BannerView> bannerView;

    void showBannerAd();
    void OnAdLoadedBanner();

    void Start() override;
};

} // namespace zt
