#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdKind.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/BannerView.h"

namespace zt {

class SimulatedBannerView;

// A full-screen ad on screen now, for a client to draw as an overlay.
struct ShowingAd {
    AdKind kind = AdKind::Video;
    std::string name;         // placement name or ad-unit identifier
    double length = 0.0;      // real seconds it runs before it may be closed
    double secondsLeft = 0.0; // counts down from length at each frame start; stays at 0
};

// One call the game made on a provider, for tests and sessions to look at.
struct AdCall {
    enum class What { Initialize, Load, Show };
    What what = What::Show;
    AdKind kind = AdKind::Video;
    std::string name; // game identifier, ad-unit identifier or placement
    // Initialize: this call started the initialisation. Load: the object could still load.
    // Show: something goes on screen (the placement was ready, the ad had loaded).
    bool accepted = false;
    std::uint64_t frame = 0; // the frame the call was made in
};

// The clock, report queue and screen shared by the simulated providers. Everything it
// delivers is delivered from beginFrame, which the engine runs on the main thread at the
// start of a frame, so the game sees provider reports between its own steps only.
class AdSimulation {
public:
    // The most recent calls kept for calls().
    static constexpr std::size_t kCallHistory = 256;

    const AdSettings& settings() const { return settings_; }
    // Keeps the current settings when the new ones are bad.
    Status setSettings(const AdSettings& settings);

    // One frame start: the clock advances by realDt, due reports are delivered in the order
    // they were posted, then the ads in line open and end.
    void beginFrame(double realDt);
    // Frame starts so far.
    std::uint64_t frame() const { return frame_; }

    // Nothing posted is delivered before the next frame start; a report posted while reports
    // are being delivered waits for a later one.
    void postAfterLoadDelay(std::function<void()> report);
    void postNextFrame(std::function<void()> report);

    // Full-screen ads wait in line. Each opens at a frame start after the one it was asked
    // for, once every earlier one has ended; onOpen runs then, onEnd when it ends.
    // An ad that fails (result Failed when its turn comes) ends at once without opening.
    struct ShowRequest {
        AdKind kind = AdKind::Video;
        std::string name;
        std::function<void()> onOpen;
        std::function<void(ShowResult)> onEnd;
    };
    void show(ShowRequest request);
    // The ad on screen, or null. The pointer is good until the next frame start.
    const ShowingAd* showing() const;
    // Ends the ad on screen with that result at the next frame start (the overlay's Close or
    // Skip). Does nothing when no ad is on screen.
    void endShowing(ShowResult result);
    // Ads asked for that have not ended, the one on screen included.
    std::size_t adsInLine() const { return line_.size(); }

    // Banners stay with the simulation until destroyed: the game never hides one, and one
    // shown stays on screen after the scene that asked for it has gone.
    void addBanner(std::shared_ptr<SimulatedBannerView> banner);
    std::vector<std::shared_ptr<const BannerView>> visibleBanners() const;

    void record(AdCall::What what, AdKind kind, std::string name, bool accepted);
    const std::deque<AdCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Pending {
        std::uint64_t dueFrame;
        double dueClock;
        std::function<void()> deliver;
    };
    struct InLine {
        ShowingAd ad;
        std::uint64_t askedInFrame;
        bool opened = false;
        std::optional<ShowResult> ending;
        std::function<void()> onOpen;
        std::function<void(ShowResult)> onEnd;
    };
    void deliverDueReports();
    void advanceLine();
    ShowResult resultOf(const ShowingAd& ad) const;

    AdSettings settings_;
    std::uint64_t frame_ = 0;
    double clock_ = 0.0;
    std::vector<Pending> pending_;
    std::deque<InLine> line_;
    std::vector<std::shared_ptr<SimulatedBannerView>> banners_;
    std::deque<AdCall> calls_;
};

} // namespace zt
