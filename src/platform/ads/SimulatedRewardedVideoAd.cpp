/*
 * Plays one rewarded video that can be loaded again for whichever unit is asked. Load posts a
 * delayed completeLoad, which makes the video ready or reports failure; Show spends it and queues
 * a request whose callbacks raise the events. The simulation is held weakly, and once it is gone
 * loading and showing do nothing.
 */
#include "platform/ads/SimulatedRewardedVideoAd.h"

#include "platform/ads/AdSimulation.h"

namespace zt {

void SimulatedRewardedVideoAd::Load(const AdRequest& /*request*/, const std::string& unitId) {
    auto sim = sim_.lock();
    if (!sim) return;
    sim->record(AdCall::What::Load, AdKind::RewardedVideo, unitId, true);
    // unitId is copied into the task, since the caller's string may be gone when it runs.
    sim->postAfterLoadDelay([self = weak_from_this(), unitId] {
        if (auto me = self.lock()) me->completeLoad(unitId);
    });
}

void SimulatedRewardedVideoAd::completeLoad(const std::string& unitId) {
    auto sim = sim_.lock();
    if (!sim) return;
    if (sim->settings().networkFills && !unitId.empty()) {
        loaded_ = true;
        unitId_ = unitId;
        OnLoaded.Invoke();
    } else {
        // Leaves loaded_ and unitId_ alone, so a load with an empty unit does not cost a video
        // loaded earlier.
        OnFailedToLoad.Invoke(unitId.empty() ? "Invalid ad unit" : "No fill");
    }
}

bool SimulatedRewardedVideoAd::IsLoaded() const {
    auto sim = sim_.lock();
    // Turning networkFills off hides a loaded video without spending it; turning it on brings it
    // back.
    return loaded_ && sim && sim->settings().networkFills;
}

void SimulatedRewardedVideoAd::Show() {
    auto sim = sim_.lock();
    if (!sim) return;
    const bool loaded = IsLoaded();
    sim->record(AdCall::What::Show, AdKind::RewardedVideo, unitId_, loaded);
    if (!loaded) return;
    // Used up at once: a second Show in the same frame finds nothing loaded.
    loaded_ = false;
    auto self = weak_from_this();
    sim->show(AdSimulation::ShowRequest{
        AdKind::RewardedVideo, unitId_,
        [self] {
            auto me = self.lock();
            if (!me) return;
            me->OnOpening.Invoke();
            me->OnStarted.Invoke();
        },
        [self](ShowResult result) {
            auto me = self.lock();
            if (!me) return;
            // Other results skip the reward, and OnClosed comes last either way.
            if (result == ShowResult::Finished) {
                auto simulation = me->sim_.lock();
                // A copy: a handler may change the settings the reward comes from.
                const AdReward reward = simulation ? simulation->settings().reward : AdReward{};
                me->OnRewarded.Invoke(reward);
            }
            me->OnClosed.Invoke();
        }});
}

} // namespace zt
