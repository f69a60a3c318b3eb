#pragma once
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/Event.h"

namespace zt {

// What the network says the viewer earned.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// The ad network's rewarded video: one object shared by everyone who asks the network for it.
// Its events are raised on the main thread at the start of a frame; for a watched video the
// order is OnOpening, OnStarted, OnRewarded, OnClosed.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;

    virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
    // False until a load completes, and false again from the moment it is shown.
    virtual bool IsLoaded() const = 0;
    // Shows it when loaded; otherwise nothing happens.
    virtual void Show() = 0;

    Event<> OnLoaded;
    Event<const std::string&> OnFailedToLoad; // the network's reason
    Event<> OnOpening;
    Event<> OnStarted;
    Event<> OnClosed;
    // The viewer has earned the reward: the video was watched to its end.
    Event<const AdReward&> OnRewarded;
    Event<> OnLeavingApplication;
};

} // namespace zt
