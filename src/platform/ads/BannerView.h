#pragma once
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/Event.h"

namespace zt {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};
// The network's standard banner.
inline constexpr AdSize kStandardBanner{320, 50};

// An ad network banner for one ad unit, at a fixed place on the screen. Its events are
// raised on the main thread at the start of a frame.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual const std::string& unitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Puts the banner on screen; a banner shown before its load completes appears once it
    // has loaded. It stays until hidden or destroyed.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes it for good; later calls do nothing and pending reports are dropped.
    virtual void Destroy() = 0;
    // On screen now: loaded, shown, not hidden, not destroyed.
    virtual bool IsVisible() const = 0;

    Event<> OnLoaded;
    Event<const std::string&> OnFailedToLoad; // the network's reason
    Event<> OnOpening;                        // the player tapped it
    Event<> OnClosed;
    Event<> OnLeavingApplication;
};

} // namespace zt
