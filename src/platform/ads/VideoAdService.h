#pragma once
#include <functional>
#include <string>

#include "platform/ads/ShowResult.h"
#include "platform/core/Object.h"

namespace zt {

struct ShowOptions {
    // Called once, on the main thread at the start of a later frame, with how the video ended.
    // A placement that is not ready reports Failed.
    std::function<void(ShowResult)> resultCallback;
    // When set, the callback is dropped if this object (usually the calling component) has
    // been destroyed by the time the video ends.
    const Object* owner = nullptr;
};

// The video-ad service: full-screen videos addressed by placement name ("video",
// "rewardedVideo", "interstitial"), shown after the service was initialised with the game's
// identifier.
class VideoAdService {
public:
    virtual ~VideoAdService() = default;

    // May be called again at any time; later calls change nothing. The service becomes
    // initialised some frames later (never with an empty identifier).
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    // True when a video of that placement can be shown now.
    virtual bool IsReady(const std::string& placement) const = 0;
    // Shows the video; nothing is reported back.
    virtual void Show(const std::string& placement) = 0;
    // Shows the video and later reports its outcome through the options' callback.
    virtual void Show(const std::string& placement, ShowOptions options) = 0;
    // Shows the service's default placement; nothing is reported back.
    virtual void Show() = 0;
};

} // namespace zt
