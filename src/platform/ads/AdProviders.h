#pragma once
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedVideoAdService.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Engine.h"

namespace zt {

// The game's two ad providers, simulated, as one engine service:
//   engine.addModule(std::make_unique<AdProviders>(engine.time()));
// Game code reaches them through videoAds() and network() only. Every report of either
// provider (loads, results, ad events) is queued and delivered by beginFrame, at the start
// of a frame on the main thread, in the order the reports became due.
class AdProviders final : public EngineModule {
public:
    // `clock` gives the real time of each frame (the engine's time()); it must outlive this.
    explicit AdProviders(const Time& clock);

    VideoAdService& videoAds() { return videoAds_; }
    AdNetwork& network() { return network_; }

    // Settings, changeable at any time (tests, `--ads`, the session command `ads`).
    const AdSettings& settings() const { return sim_->settings(); }
    Status setSettings(const AdSettings& settings) { return sim_->setSettings(settings); }
    Status applySettingWord(std::string_view word);

    // For a client drawing the ad overlay: the full-screen ad on screen (null when none),
    // and its Close and Skip, which end it at the next frame start.
    const ShowingAd* showing() const { return sim_->showing(); }
    void finishShowing() { sim_->endShowing(ShowResult::Finished); }
    void skipShowing() { sim_->endShowing(ShowResult::Skipped); }
    // Banners on screen now, oldest first.
    std::vector<std::shared_ptr<const BannerView>> visibleBanners() const { return sim_->visibleBanners(); }

    // The most recent calls the game made on either provider, oldest first.
    const std::deque<AdCall>& calls() const { return sim_->calls(); }
    void clearCalls() { sim_->clearCalls(); }

    void beginFrame() override;

private:
    const Time& clock_;
    // Declared before the providers: they go first, and reports still queued are dropped
    // with the simulation unrun.
    std::shared_ptr<AdSimulation> sim_;
    SimulatedVideoAdService videoAds_;
    SimulatedAdNetwork network_;
};

} // namespace zt
