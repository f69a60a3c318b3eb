#include "platform/ads/SimulatedBannerView.h"

#include "platform/ads/AdSimulation.h"

namespace zt {

void SimulatedBannerView::Load(const AdRequest& /*request*/) {
    auto sim = sim_.lock();
    if (!sim) return;
    sim->record(AdCall::What::Load, AdKind::Banner, unitId_, !destroyed_);
    if (destroyed_) return;
    sim->postAfterLoadDelay([self = weak_from_this()] {
        if (auto me = self.lock()) me->completeLoad();
    });
}

void SimulatedBannerView::completeLoad() {
    auto sim = sim_.lock();
    if (!sim || destroyed_) return;
    if (sim->settings().networkFills && !unitId_.empty()) {
        loaded_ = true;
        OnLoaded.Invoke();
    } else {
        OnFailedToLoad.Invoke(unitId_.empty() ? "Invalid ad unit" : "No fill");
    }
}

bool SimulatedBannerView::IsLoaded() const {
    auto sim = sim_.lock();
    return loaded_ && !destroyed_ && sim && sim->settings().networkFills;
}

void SimulatedBannerView::Show() {
    if (destroyed_) return;
    if (auto sim = sim_.lock()) sim->record(AdCall::What::Show, AdKind::Banner, unitId_, IsLoaded());
    shown_ = true;
}

void SimulatedBannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    shown_ = false;
}

} // namespace zt
