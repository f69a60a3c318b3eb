#pragma once
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"

namespace zt {

class AdSimulation;

// A banner of the simulated ad network. Made only by SimulatedAdNetwork (it must be owned by
// a shared_ptr for its reports to arrive).
class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(std::weak_ptr<AdSimulation> simulation, std::string unitId, AdSize size, AdPosition position)
        : sim_(std::move(simulation)), unitId_(std::move(unitId)), size_(size), position_(position) {}

    const std::string& unitId() const override { return unitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override;
    void Show() override;
    void Hide() override { shown_ = false; }
    void Destroy() override;
    bool IsVisible() const override { return shown_ && IsLoaded(); }

    bool isDestroyed() const { return destroyed_; }

private:
    void completeLoad();

    std::weak_ptr<AdSimulation> sim_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

} // namespace zt
