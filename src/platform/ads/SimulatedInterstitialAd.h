#pragma once
#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"

namespace zt {

class AdSimulation;

// An interstitial of the simulated ad network. Made only by SimulatedAdNetwork (it must be
// owned by a shared_ptr for its reports to arrive); dropping it drops its pending reports.
class SimulatedInterstitialAd final : public InterstitialAd,
                                      public std::enable_shared_from_this<SimulatedInterstitialAd> {
public:
    SimulatedInterstitialAd(std::weak_ptr<AdSimulation> simulation, std::string unitId)
        : sim_(std::move(simulation)), unitId_(std::move(unitId)) {}

    const std::string& unitId() const override { return unitId_; }
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override;
    void Show() override;
    void Destroy() override;

private:
    void completeLoad();

    std::weak_ptr<AdSimulation> sim_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

} // namespace zt
