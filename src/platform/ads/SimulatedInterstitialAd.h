#pragma once
#include <memory>
#include <string>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAdUnit.h"

namespace zt {

class AdSimulation;

// An interstitial of the simulated ad network. Made only by SimulatedAdNetwork (it must be
// owned by a shared_ptr for its reports to arrive); dropping it drops its pending reports.
class SimulatedInterstitialAd final : public InterstitialAd,
                                      public std::enable_shared_from_this<SimulatedInterstitialAd> {
public:
    SimulatedInterstitialAd(std::weak_ptr<AdSimulation> simulation, std::string unitId)
        : unit_(std::move(simulation), std::move(unitId), AdKind::Interstitial) {}

    const std::string& unitId() const override { return unit_.unitId(); }
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return unit_.isLoaded(); }
    void Show() override;
    void Destroy() override { unit_.destroy(); }

private:
    SimulatedAdUnit unit_;
};

} // namespace zt
