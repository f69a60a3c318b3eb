#pragma once

namespace zt {

// How a full-screen ad ended. The video-ad service reports it to the caller of a show with a
// result callback; the ad network turns it into its events (a rewarded video pays only when
// it Finished).
enum class ShowResult { Failed, Skipped, Finished };

inline const char* toString(ShowResult result) {
    switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

} // namespace zt
