/*
 * Validates ad settings, picks the result a shown ad ends with, and turns setting words into new
 * settings. Both word functions work on a copy of `base` and return it, so nothing takes effect
 * until the caller stores it, and an unknown word yields an error with `base` untouched.
 */
#include "platform/ads/AdSettings.h"

#include <cmath>

namespace zt {

namespace {

const std::set<std::string>& everyPlacement() {
    static const std::set<std::string> all{"video", "rewardedVideo", "interstitial"};
    return all;
}

// The isfinite test also turns away NaN and infinity, which would upset the clock comparisons made
// with these delays.
bool finiteNonNegative(double v) { return std::isfinite(v) && v >= 0.0; }

} // namespace

Status AdSettings::check() const {
    if (loadDelayFrames < 1) {
        return Status::Error("ads: loadDelayFrames must be 1 or more (reports arrive at a later frame start), got " +
                             std::to_string(loadDelayFrames));
    }
    if (!finiteNonNegative(loadDelaySeconds)) return Status::Error("ads: loadDelaySeconds must be 0 or more");
    if (!finiteNonNegative(showSeconds)) return Status::Error("ads: showSeconds must be 0 or more");
    if (defaultPlacement.empty()) return Status::Error("ads: defaultPlacement must name a placement");
    if (!std::isfinite(reward.amount)) return Status::Error("ads: reward amount must be a finite number");
    return Status::Ok();
}

// An ad network ad gets `result` even if its unit identifier matches a key in placementResults.
ShowResult AdSettings::resultFor(bool videoService, const std::string& placement) const {
    if (!videoService) return result;
    auto it = placementResults.find(placement);
    return it == placementResults.end() ? result : it->second;
}

Result<AdSettings> applyAdSettingWord(std::string_view word, const AdSettings& base) {
    AdSettings s = base;
    // Without this, an earlier per-placement result would outlive the new word: after `fail` for
    // video alone, a general `finish` would still leave video failing.
    s.placementResults.clear();
    if (word == "ready" || word == "finish" || word == "skip" || word == "fail") {
        s.readyPlacements = everyPlacement();
        s.networkFills = true;
        s.result = word == "skip"   ? ShowResult::Skipped
                   : word == "fail" ? ShowResult::Failed
                                    : ShowResult::Finished;
        return s;
    }
    if (word == "none") {
        s.readyPlacements.clear();
        s.networkFills = false;
        s.result = ShowResult::Finished;
        return s;
    }
    return Status::Error("unknown ads setting \"" + std::string(word) + "\": use one of " + kAdSettingWords);
}

Result<AdSettings> applyPlacementSettingWord(std::string_view placement, std::string_view word,
                                             const AdSettings& base) {
    const std::string name(placement);
    if (everyPlacement().count(name) == 0) {
        std::string names;
        // The set iterates in sorted order, so the message lists interstitial, rewardedVideo,
        // video.
        for (const std::string& p : everyPlacement()) names += (names.empty() ? "" : ", ") + p;
        return Status::Error("ads: no placement is called \"" + name + "\" (placements: " + names + ")");
    }
    AdSettings s = base;
    if (word == "none") {
        // Only readiness goes; a stored result stays until a later word for this placement
        // replaces it or a general word clears them all.
        s.readyPlacements.erase(name);
        return s;
    }
    if (word == "ready" || word == "finish" || word == "skip" || word == "fail") {
        s.readyPlacements.insert(name);
        // Stored even for plain `ready`, so it overrides `result`: with `result` Skipped, `ready`
        // for video makes video end Finished while the other placements still end Skipped.
        s.placementResults[name] = word == "skip"   ? ShowResult::Skipped
                                   : word == "fail" ? ShowResult::Failed
                                                    : ShowResult::Finished;
        return s;
    }
    return Status::Error("unknown ads setting \"" + std::string(word) + "\": use one of " + kAdSettingWords);
}

} // namespace zt
