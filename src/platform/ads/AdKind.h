#pragma once

namespace zt {

// Which provider object an ad belongs to.
enum class AdKind {
    Video,        // a placement of the video-ad service
    Banner,       // the ad network's banner
    Interstitial, // an ad network interstitial
    RewardedVideo // the ad network's shared rewarded video
};

inline const char* toString(AdKind kind) {
    switch (kind) {
    case AdKind::Video: return "video";
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
    }
    return "video";
}

} // namespace zt
