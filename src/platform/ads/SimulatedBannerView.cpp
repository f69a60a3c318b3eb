/*
 * Passes a banner's calls to its ad unit and keeps just the wish to be shown, so a Show before the
 * load ends makes the banner visible once it is loaded.
 */
#include "platform/ads/SimulatedBannerView.h"

#include "platform/ads/AdSimulation.h"

namespace zt {

void SimulatedBannerView::Load(const AdRequest& /*request*/) {
    unit_.load([self = weak_from_this()] {
        if (auto me = self.lock()) me->unit_.finishLoad(me->OnLoaded, me->OnFailedToLoad);
    });
}

void SimulatedBannerView::Show() {
    if (unit_.isDestroyed()) return;
    if (auto sim = unit_.simulation()) sim->record(AdCall::What::Show, AdKind::Banner, unitId(), IsLoaded());
    shown_ = true;
}

void SimulatedBannerView::Destroy() {
    unit_.destroy();
    shown_ = false;
}

} // namespace zt
