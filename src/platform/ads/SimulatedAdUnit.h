#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdKind.h"
#include "platform/core/Event.h"

namespace zt {

class AdSimulation;

// The load state of one ad unit of the simulated network (a banner or an interstitial):
// a Load is recorded and reports after the simulated delay; it succeeds while the network
// fills and the unit has an identifier. A destroyed unit loads nothing again.
class SimulatedAdUnit {
public:
    SimulatedAdUnit(std::weak_ptr<AdSimulation> simulation, std::string unitId, AdKind kind)
        : sim_(std::move(simulation)), unitId_(std::move(unitId)), kind_(kind) {}

    const std::string& unitId() const { return unitId_; }
    std::shared_ptr<AdSimulation> simulation() const { return sim_.lock(); }

    // Records the call and, unless destroyed, runs `complete` after the load delay. The
    // owner passes a callback holding it weakly, so a dropped ad drops its report.
    void load(std::function<void()> complete);
    // The delayed end of a load: OnLoaded or OnFailedToLoad with the network's reason;
    // nothing once destroyed or once the simulation is gone.
    void finishLoad(Event<>& onLoaded, Event<const std::string&>& onFailedToLoad);
    bool isLoaded() const;
    // A Show used the loaded ad up.
    void useUp() { loaded_ = false; }
    void destroy() {
        destroyed_ = true;
        loaded_ = false;
    }
    bool isDestroyed() const { return destroyed_; }

private:
    std::weak_ptr<AdSimulation> sim_;
    std::string unitId_;
    AdKind kind_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

} // namespace zt
