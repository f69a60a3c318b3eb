/*
 * Hands out simulated ad objects that each hold the simulation weakly, so an ad kept by the game
 * does not keep the simulation alive.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/ads/AdSimulation.h"
#include "platform/ads/SimulatedBannerView.h"
#include "platform/ads/SimulatedInterstitialAd.h"
#include "platform/ads/SimulatedRewardedVideoAd.h"

namespace zt {

// The parameter has been moved from by the time rewarded_ is built, so it copies sim_, which must
// stay declared first.
SimulatedAdNetwork::SimulatedAdNetwork(std::weak_ptr<AdSimulation> simulation)
    : sim_(std::move(simulation)), rewarded_(std::make_shared<SimulatedRewardedVideoAd>(sim_)) {}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    auto banner = std::make_shared<SimulatedBannerView>(sim_, unitId, size, position);
    // With the simulation gone, the caller still gets a banner, but nothing tracks it.
    if (auto sim = sim_.lock()) sim->addBanner(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<SimulatedInterstitialAd>(sim_, unitId);
}

std::shared_ptr<RewardedVideoAd> SimulatedAdNetwork::rewardedVideo() { return rewarded_; }

} // namespace zt
