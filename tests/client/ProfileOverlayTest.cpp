#include <string>

#include <gtest/gtest.h>

#include "client/ProfileOverlay.h"

namespace zt {
namespace {

FramePhases frameOf(double ms) {
    FramePhases f;
    f.frame = static_cast<std::int64_t>(ms * 1e6);
    f.updates = f.frame;
    return f;
}

bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// The recent line holds still for half a second, then shows the mean of the frames since
// it last changed; the other line is the mean since the first frame, always current.
TEST(ProfileOverlay, TheRecentLineChangesTwiceASecondWithTheMeanOfItsFrames) {
    FrameProfile profile;
    ProfileOverlay overlay;
    profile.add(frameOf(2.0));
    overlay.update(profile, 0);
    EXPECT_TRUE(startsWith(overlay.recent(), "last frame: frame 2.000 ms: ")) << overlay.recent();

    for (int i = 0; i < 3; ++i) profile.add(frameOf(4.0));
    overlay.update(profile, ProfileOverlay::kSpanNanoseconds - 1);
    EXPECT_TRUE(startsWith(overlay.recent(), "last frame: frame 2.000 ms: ")) << "not yet half a second";
    EXPECT_TRUE(startsWith(overlay.sinceStart(), "since start: frame 3.500 ms: ")) << overlay.sinceStart();

    overlay.update(profile, ProfileOverlay::kSpanNanoseconds);
    EXPECT_TRUE(startsWith(overlay.recent(), "last 0.5 s: frame 4.000 ms: ")) << overlay.recent();
    EXPECT_NE(overlay.recent().find("updates 4.000"), std::string::npos) << overlay.recent();

    profile.add(frameOf(10.0));
    overlay.update(profile, 2 * ProfileOverlay::kSpanNanoseconds);
    EXPECT_TRUE(startsWith(overlay.recent(), "last 0.5 s: frame 10.000 ms: ")) << "only the frames since: "
                                                                               << overlay.recent();
}

} // namespace
} // namespace zt
