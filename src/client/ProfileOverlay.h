#pragma once
#include <cstdint>
#include <string>

#include "platform/core/FrameProfile.h"

namespace zt {

// The development view's frame profile: two lines in the window's bottom left corner, the
// engine's mean frame and phases over the last half second and since the game began. The
// recent line changes twice a second, so it can be read.
class ProfileOverlay {
public:
    static constexpr std::int64_t kSpanNanoseconds = 500'000'000;

    // The lines for the profile as it stands at `now` (nanoseconds of the steady clock).
    void update(const FrameProfile& profile, std::int64_t now);
    const std::string& recent() const { return recent_; }
    const std::string& sinceStart() const { return sinceStart_; }

    // Draws the lines over everything (inside an ImGui frame).
    void draw() const;

private:
    FramePhases spanStart_;
    std::uint64_t spanStartFrames_ = 0;
    std::int64_t spanBegan_ = -1;
    std::string recent_;
    std::string sinceStart_;
};

} // namespace zt
