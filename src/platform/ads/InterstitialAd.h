#pragma once
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/Event.h"

namespace zt {

// A full-screen ad network interstitial for one ad unit. Each one is independent of every
// other; it shows at most once per completed load. Its events are raised on the main thread
// at the start of a frame.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual const std::string& unitId() const = 0;
    virtual void Load(const AdRequest& request) = 0;
    // False until a load completes, and false again from the moment it is shown.
    virtual bool IsLoaded() const = 0;
    // Shows it when loaded; otherwise nothing happens.
    virtual void Show() = 0;
    // Drops it: pending reports are not delivered and it can no longer show.
    virtual void Destroy() = 0;

    Event<> OnLoaded;
    Event<const std::string&> OnFailedToLoad; // the network's reason
    Event<> OnOpening;
    Event<> OnClosed;
    Event<> OnLeavingApplication;
};

} // namespace zt
