#pragma once
#include <string>

namespace zt {

// The identifiers this build sends to the ad providers. They name the game and its ad units
// to the providers and are not secrets; the simulated providers accept any non-empty value.
struct AdIdentifiers {
    // The video-ad service's game identifier, and whether the service runs in test mode.
    std::string gameId = "zedtown-video-1";
    bool testMode = true;
    // The ad network's units.
    std::string bannerUnitId = "zedtown-banner-top";
    std::string interstitialUnitId = "zedtown-interstitial";
    std::string rewardedVideoUnitId = "zedtown-rewarded-video";
};

} // namespace zt
