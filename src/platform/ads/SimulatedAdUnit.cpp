/*
 * Tracks one ad unit from load request to usable ad, locking the weakly held simulation anew in
 * each step.
 */
#include "platform/ads/SimulatedAdUnit.h"

#include "platform/ads/AdSimulation.h"

namespace zt {

void SimulatedAdUnit::load(std::function<void()> complete) {
    auto sim = sim_.lock();
    if (!sim) return;
    // Recorded before the destroyed check, so a refused load still appears in the call history,
    // marked not accepted.
    sim->record(AdCall::What::Load, kind_, unitId_, !destroyed_);
    if (destroyed_) return;
    sim->postAfterLoadDelay(std::move(complete));
}

void SimulatedAdUnit::finishLoad(Event<>& onLoaded, Event<const std::string&>& onFailedToLoad) {
    auto sim = sim_.lock();
    if (!sim || destroyed_) return;
    if (sim->settings().networkFills && !unitId_.empty()) {
        loaded_ = true;
        onLoaded.Invoke();
    } else {
        onFailedToLoad.Invoke(unitId_.empty() ? "Invalid ad unit" : "No fill");
    }
}

bool SimulatedAdUnit::isLoaded() const {
    auto sim = sim_.lock();
    // Reads networkFills live: switching it off hides a loaded ad, and switching it back on makes
    // it count again without another load.
    return loaded_ && !destroyed_ && sim && sim->settings().networkFills;
}

} // namespace zt
