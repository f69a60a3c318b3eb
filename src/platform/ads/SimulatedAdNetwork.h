#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace zt {

class AdSimulation;
class SimulatedRewardedVideoAd;

// The ad network played by the simulation: loads complete after the load delay and fill
// when the settings say the network fills; shown ads wait in the simulation's line.
class SimulatedAdNetwork final : public AdNetwork {
public:
    explicit SimulatedAdNetwork(std::weak_ptr<AdSimulation> simulation);

    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedVideoAd> rewardedVideo() override;

private:
    std::weak_ptr<AdSimulation> sim_;
    std::shared_ptr<SimulatedRewardedVideoAd> rewarded_;
};

} // namespace zt
