/*
 * Plays the video-ad service against the simulation. Initialize leads from Idle through
 * Initializing to Initialized, and no placement is ready before that. The shorter Show forms end
 * in the one with options, which queues a ready video or reports Failed.
 */
#include "platform/ads/SimulatedVideoAdService.h"

#include <utility>

#include "platform/ads/AdSimulation.h"
#include "platform/core/Ref.h"

namespace zt {

void SimulatedVideoAdService::Initialize(const std::string& gameId, bool testMode) {
    // An empty id leaves the state Idle, so a later call with a real one can still start the
    // service.
    const bool starts = state_ == State::Idle && !gameId.empty();
    sim_.record(AdCall::What::Initialize, AdKind::Video, gameId, starts);
    if (!starts) return;
    state_ = State::Initializing;
    gameId_ = gameId;
    testMode_ = testMode;
    sim_.postAfterLoadDelay([this] { state_ = State::Initialized; });
}

bool SimulatedVideoAdService::IsReady(const std::string& placement) const {
    return IsInitialized() && sim_.settings().readyPlacements.count(placement) > 0;
}

void SimulatedVideoAdService::Show(const std::string& placement) { Show(placement, ShowOptions{}); }

void SimulatedVideoAdService::Show() { Show(sim_.settings().defaultPlacement, ShowOptions{}); }

void SimulatedVideoAdService::Show(const std::string& placement, ShowOptions options) {
    const bool ready = IsReady(placement);
    sim_.record(AdCall::What::Show, AdKind::Video, placement, ready);

    std::function<void(ShowResult)> report;
    if (options.resultCallback) {
        // The owned flag keeps a Show given no owner from looking like one whose owner is gone,
        // which would lose its report.
        report = [callback = std::move(options.resultCallback), owned = options.owner != nullptr,
                  owner = RefBase(options.owner)](ShowResult result) {
            if (owned && owner.resolve() == nullptr) return; // the caller is gone
            callback(result);
        };
    }
    if (!ready) {
        // Put off to the next frame, so the callback does not run inside Show.
        if (report) sim_.postNextFrame([report] { report(ShowResult::Failed); });
        return;
    }
    sim_.show(AdSimulation::ShowRequest{AdKind::Video, placement, nullptr, std::move(report)});
}

} // namespace zt
