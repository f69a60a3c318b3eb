#pragma once
#include <memory>
#include <string>

#include "platform/ads/RewardedVideoAd.h"

namespace zt {

class AdSimulation;

// The shared rewarded video of the simulated ad network. Made only by SimulatedAdNetwork
// (it must be owned by a shared_ptr for its reports to arrive).
class SimulatedRewardedVideoAd final : public RewardedVideoAd,
                                       public std::enable_shared_from_this<SimulatedRewardedVideoAd> {
public:
    explicit SimulatedRewardedVideoAd(std::weak_ptr<AdSimulation> simulation) : sim_(std::move(simulation)) {}

    void Load(const AdRequest& request, const std::string& unitId) override;
    bool IsLoaded() const override;
    void Show() override;

    // The unit of the load that completed last.
    const std::string& unitId() const { return unitId_; }

private:
    void completeLoad(const std::string& unitId);

    std::weak_ptr<AdSimulation> sim_;
    std::string unitId_;
    bool loaded_ = false;
};

} // namespace zt
