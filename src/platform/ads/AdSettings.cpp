#include "platform/ads/AdSettings.h"

#include <cmath>

namespace zt {

namespace {

const std::set<std::string>& everyPlacement() {
    static const std::set<std::string> all{"video", "rewardedVideo", "interstitial"};
    return all;
}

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

Result<AdSettings> applyAdSettingWord(std::string_view word, const AdSettings& base) {
    AdSettings s = base;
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

} // namespace zt
