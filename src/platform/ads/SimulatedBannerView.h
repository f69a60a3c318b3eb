#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/SimulatedAdUnit.h"

namespace zt {

class AdSimulation;

// A banner of the simulated ad network. Made only by SimulatedAdNetwork (it must be owned by
// a shared_ptr for its reports to arrive).
class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(std::weak_ptr<AdSimulation> simulation, std::string unitId, AdSize size, AdPosition position)
        : unit_(std::move(simulation), std::move(unitId), AdKind::Banner), size_(size), position_(position) {}

    const std::string& unitId() const override { return unit_.unitId(); }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return unit_.isLoaded(); }
    void Show() override;
    void Hide() override { shown_ = false; }
    void Destroy() override;
    bool IsVisible() const override { return shown_ && IsLoaded(); }

    bool isDestroyed() const { return unit_.isDestroyed(); }

private:
    SimulatedAdUnit unit_;
    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
};

} // namespace zt
