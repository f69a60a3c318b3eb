/*
 * Loads an interstitial through its ad unit, then on Show spends the loaded ad and hands the
 * simulation two callbacks, for opening and for closing. The callbacks hold the ad weakly and stay
 * silent once it is gone or destroyed.
 */
#include "platform/ads/SimulatedInterstitialAd.h"

#include "platform/ads/AdSimulation.h"

namespace zt {

void SimulatedInterstitialAd::Load(const AdRequest& /*request*/) {
    unit_.load([self = weak_from_this()] {
        if (auto me = self.lock()) me->unit_.finishLoad(me->OnLoaded, me->OnFailedToLoad);
    });
}

void SimulatedInterstitialAd::Show() {
    auto sim = unit_.simulation();
    if (!sim) return;
    const bool loaded = IsLoaded();
    // Comes before the check, so a Show with nothing loaded is recorded too.
    sim->record(AdCall::What::Show, AdKind::Interstitial, unitId(), loaded);
    if (!loaded) return;
    // Used up at once: a second Show in the same frame finds nothing loaded.
    unit_.useUp();
    auto self = weak_from_this();
    sim->show(AdSimulation::ShowRequest{
        AdKind::Interstitial, unitId(),
        [self] {
            if (auto me = self.lock(); me && !me->unit_.isDestroyed()) me->OnOpening.Invoke();
        },
        [self](ShowResult) {
            if (auto me = self.lock(); me && !me->unit_.isDestroyed()) me->OnClosed.Invoke();
        }});
}

} // namespace zt
