#pragma once
#include <array>

namespace zt {

// Picks the scale the world is drawn at so that frames keep within their budget, as phone
// games do: fed each frame's busy time, it looks at a short window of frames, lowers the
// scale when the slow end of the window runs over (the pixel work falls with the square of
// the scale, so one step goes most of the way), and raises it a step at a time when the
// window is well inside the budget. Never below kMin nor above its ceiling (the player's
// own render scale). A drop that buys nothing (the next window is no faster: the frame is
// held up by something other than pixels) is undone at once and not tried again for
// kHoldWindows windows, twice as long after each further drop that bought nothing (up to
// kLongestHoldWindows; a drop that helps starts the count again), so the picture is never
// blurred for nothing, and where a lower scale never helps (a software rasteriser, whose
// stretch onto the screen costs what the smaller picture saves) the tries grow rare.
class AutoScale {
public:
    static constexpr float kMin = 0.5f;
    static constexpr float kMax = 1.0f;
    static constexpr float kStep = 0.05f;
    static constexpr double kBudgetMs = 1000.0 / 60.0;
    // Frames a decision looks at (a third of a second).
    static constexpr int kWindow = 20;
    // A frame this long is a stall (a scene load, a screenshot, the window away), not the
    // drawing's cost: it is left out.
    static constexpr double kStallMs = 250.0;
    // Windows (about ten seconds) a scale that bought nothing is left alone.
    static constexpr int kHoldWindows = 30;
    // The longest hold after drops that kept buying nothing (about three minutes).
    static constexpr int kLongestHoldWindows = 16 * kHoldWindows;

    // Starts at `ceiling` (held within kMin..kMax).
    explicit AutoScale(float ceiling = kMax);

    // Adds one frame's busy time (milliseconds) and returns the scale for the next frame.
    float add(double frameMs);
    float scale() const;
    // A new ceiling: the scale goes straight to it, and the window starts afresh.
    void setCeiling(float ceiling);

private:
    static int stepsOf(float scale);

    int ceiling_;        // in steps of kStep
    int steps_;          // the scale now, in steps of kStep
    std::array<double, kWindow> window_{};
    int filled_ = 0;
    // The last drop: from how many steps, and the slow frame that called for it; checked
    // by the next window.
    int droppedFrom_ = 0;
    double slowBeforeDrop_ = 0.0;
    // No drops below this many steps for `holdWindows_` more windows.
    int floor_ = 0;
    int holdWindows_ = 0;
    int nextHold_ = kHoldWindows; // the hold after the next drop that buys nothing
};

} // namespace zt
