#pragma once

namespace zt {

// What a page knows of its frames reaching the screen when the browser has no GPU timer
// for it. A browser runs the game's frame once per display refresh, and a WebGL finish()
// there only hands the drawing on (Chrome's and Safari's do not wait for the GPU), so the
// GPU's share of a frame cannot be waited for; it shows as frames that come late: the
// browser skips refreshes while the GPU (or its compositor) is still busy with the last
// picture.
//
// Fed the time between the starts of successive frames, it gives the cost the automatic
// render scale should count for the frame: the gap itself when the frame came over half a
// 60 Hz refresh late (kLateMs: a skipped refresh at 60 Hz, two at 120 Hz, while 60 frames a
// second on a faster display count as on time), else nothing. A clock coarser than a frame
// (a browser in a privacy mode rounds it to 16-100 ms: gaps of nothing, then long ones)
// cannot tell a late frame from a rounded one: for kWindow frames after a gap under
// kFinestMs, nothing is late.
class RefreshPacing {
public:
    static constexpr double kLateMs = 1.5 * 1000.0 / 60.0;
    static constexpr double kFinestMs = 1.0;
    static constexpr int kWindow = 60;

    // One gap between frame starts (milliseconds); returns the frame's late cost (0 when it
    // kept pace).
    double add(double gapMs);

private:
    int steadyFrames_ = 0; // since the clock last read a gap under kFinestMs
};

} // namespace zt
