#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"

namespace zt {

// The ad network: banners, interstitials and the rewarded video, addressed by ad-unit
// identifier. The objects it hands out may be kept as long as the caller likes; once the
// network is gone they stay harmless (nothing loads or shows).
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    // Every call gives a new interstitial, independent of every earlier one.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The one rewarded-video object; every call gives the same one.
    virtual std::shared_ptr<RewardedVideoAd> rewardedVideo() = 0;
};

} // namespace zt
