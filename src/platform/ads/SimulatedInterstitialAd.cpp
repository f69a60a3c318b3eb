#include "platform/ads/SimulatedInterstitialAd.h"

#include "platform/ads/AdSimulation.h"

namespace zt {

void SimulatedInterstitialAd::Load(const AdRequest& /*request*/) {
    auto sim = sim_.lock();
    if (!sim) return;
    sim->record(AdCall::What::Load, AdKind::Interstitial, unitId_, !destroyed_);
    if (destroyed_) return;
    sim->postAfterLoadDelay([self = weak_from_this()] {
        if (auto me = self.lock()) me->completeLoad();
    });
}

void SimulatedInterstitialAd::completeLoad() {
    auto sim = sim_.lock();
    if (!sim || destroyed_) return;
    if (sim->settings().networkFills && !unitId_.empty()) {
        loaded_ = true;
        OnLoaded.Invoke();
    } else {
        OnFailedToLoad.Invoke(unitId_.empty() ? "Invalid ad unit" : "No fill");
    }
}

bool SimulatedInterstitialAd::IsLoaded() const {
    auto sim = sim_.lock();
    return loaded_ && !destroyed_ && sim && sim->settings().networkFills;
}

void SimulatedInterstitialAd::Show() {
    auto sim = sim_.lock();
    if (!sim) return;
    const bool loaded = IsLoaded();
    sim->record(AdCall::What::Show, AdKind::Interstitial, unitId_, loaded);
    if (!loaded) return;
    // Used up at once: a second Show in the same frame finds nothing loaded.
    loaded_ = false;
    auto self = weak_from_this();
    sim->show(AdSimulation::ShowRequest{
        AdKind::Interstitial, unitId_,
        [self] {
            if (auto me = self.lock(); me && !me->destroyed_) me->OnOpening.Invoke();
        },
        [self](ShowResult) {
            if (auto me = self.lock(); me && !me->destroyed_) me->OnClosed.Invoke();
        }});
}

void SimulatedInterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

} // namespace zt
