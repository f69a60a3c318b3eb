#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/ads/RewardedVideoAd.h"
#include "platform/ads/ShowResult.h"
#include "platform/core/Result.h"

namespace zt {

// How the simulated ad providers behave. Availability (readyPlacements, networkFills) is
// read live: changing it changes what IsReady and IsLoaded answer at once. Results are
// read when an ad ends, load outcomes when a load completes.
struct AdSettings {
    // Placements of the video-ad service that are ready once it has initialised.
    std::set<std::string> readyPlacements{"video", "rewardedVideo", "interstitial"};
    // Whether the ad network has ads: loads complete with OnLoaded, and loaded ads count as
    // loaded. When false, loads complete with OnFailedToLoad and nothing counts as loaded.
    bool networkFills = true;
    // How a shown ad ends when nobody ends it first. Failed ads never reach the screen.
    ShowResult result = ShowResult::Finished;
    // How a shown ad of one placement of the video-ad service ends, where it differs from
    // `result`.
    std::map<std::string, ShowResult> placementResults;
    // `result`, or the placement's own for an ad of the video-ad service.
    ShowResult resultFor(bool videoService, const std::string& placement) const;

    // A load (and the service's initialisation) completes at the first frame start that is at
    // least loadDelayFrames frames (1 or more) and loadDelaySeconds of real time after the call.
    int loadDelayFrames = 1;
    double loadDelaySeconds = 0.0;
    // Real seconds a shown ad stays on screen before it ends by `result`. With 0 an ad opens
    // and ends at the same frame start, the frame after it was asked for.
    double showSeconds = 0.0;
    // False for a client that draws the ad: it stays on screen, its countdown stopping at 0,
    // until the client ends it (AdProviders::finishShowing / skipShowing).
    bool autoResolve = true;

    // What the video-ad service's default show plays.
    std::string defaultPlacement = "video";
    // What the ad network's rewarded video reports for a watched video.
    AdReward reward{"coins", 100.0};

    // Names the first bad value.
    Status check() const;
};

// The setting words of `--ads WORD` and of the session command `ads WORD`:
//   ready   every placement ready, every network load fills, shown ads end Finished
//   finish  the same as ready
//   skip    as ready, but shown ads end Skipped
//   fail    as ready, but shown ads fail (Failed) without reaching the screen
//   none    no placement ready, no network load fills, nothing counts as loaded
// A word sets availability and result together, so the last word given decides both; the
// timing settings and the reward are kept from `base`.
inline constexpr const char* kAdSettingWords = "ready, none, finish, skip, fail";
Result<AdSettings> applyAdSettingWord(std::string_view word, const AdSettings& base = AdSettings{});
// The same words for one placement of the video-ad service (the session command
// `ads PLACEMENT WORD`): `none` makes it not ready; the others make it ready and set how its
// ads end. Everything else is kept from `base`. A placement the service does not have is
// an error naming the placements.
Result<AdSettings> applyPlacementSettingWord(std::string_view placement, std::string_view word,
                                             const AdSettings& base);

} // namespace zt
