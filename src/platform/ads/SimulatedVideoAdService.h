#pragma once
#include <string>

#include "platform/ads/VideoAdService.h"

namespace zt {

class AdSimulation;

// The video-ad service played by the simulation: ready placements come from the settings,
// shown videos wait in the simulation's line and end by its result.
class SimulatedVideoAdService final : public VideoAdService {
public:
    // The simulation must outlive the service (AdProviders holds both).
    explicit SimulatedVideoAdService(AdSimulation& simulation) : sim_(simulation) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return state_ == State::Initialized; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void Show(const std::string& placement, ShowOptions options) override;
    void Show() override;

    // What the first successful Initialize passed.
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    enum class State { Idle, Initializing, Initialized };
    AdSimulation& sim_;
    State state_ = State::Idle;
    std::string gameId_;
    bool testMode_ = false;
};

} // namespace zt
