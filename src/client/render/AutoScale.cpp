#include "client/render/AutoScale.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

constexpr int kMinSteps = 10; // kMin / kStep
constexpr int kMaxSteps = 20; // kMax / kStep
// Above this share of the budget the window's slow end is late; below the other, there is
// room for one step more (a step up costs at most (11/10)^2 = 1.21 times the pixels, so a
// window at 0.65 lands at 0.79 and never bounces straight back down).
constexpr double kLate = 0.92;
constexpr double kRoom = 0.65;
// A lowered scale aims for this share, to leave room for the frames that vary.
constexpr double kAim = 0.8;
// A drop whose next window is slower than this share of the one before bought nothing.
constexpr double kNoGain = 0.95;

} // namespace

int AutoScale::stepsOf(float scale) {
    if (!std::isfinite(scale)) return kMaxSteps;
    return std::clamp(static_cast<int>(std::lround(scale / kStep)), kMinSteps, kMaxSteps);
}

AutoScale::AutoScale(float ceiling) : ceiling_(stepsOf(ceiling)), steps_(ceiling_), floor_(kMinSteps) {}

float AutoScale::scale() const { return static_cast<float>(steps_) * kStep; }

void AutoScale::setCeiling(float ceiling) {
    ceiling_ = stepsOf(ceiling);
    steps_ = ceiling_;
    filled_ = 0;
    droppedFrom_ = 0;
    floor_ = kMinSteps;
    holdWindows_ = 0;
    nextHold_ = kHoldWindows;
}

float AutoScale::add(double frameMs) {
    if (!std::isfinite(frameMs) || frameMs < 0.0 || frameMs >= kStallMs) return scale();
    window_[static_cast<std::size_t>(filled_++)] = frameMs;
    if (filled_ < kWindow) return scale();
    filled_ = 0;
    // The window's slow end: its second-longest frame, so one hiccup alone moves nothing.
    std::partial_sort(window_.begin(), window_.begin() + 2, window_.end(), [](double a, double b) { return a > b; });
    const double slow = window_[1];
    if (holdWindows_ > 0 && --holdWindows_ == 0) floor_ = kMinSteps;
    if (droppedFrom_ > 0) {
        const int from = droppedFrom_;
        droppedFrom_ = 0;
        if (slow > slowBeforeDrop_ * kNoGain) {
            steps_ = from;
            floor_ = from;
            holdWindows_ = nextHold_;
            nextHold_ = std::min(nextHold_ * 2, kLongestHoldWindows);
            return scale();
        }
        nextHold_ = kHoldWindows;
    }
    if (slow > kBudgetMs * kLate && steps_ > std::max(floor_, kMinSteps)) {
        const double wanted = scale() * std::sqrt(kBudgetMs * kAim / slow);
        const int steps = static_cast<int>(std::floor(wanted / kStep + 1e-4));
        droppedFrom_ = steps_;
        slowBeforeDrop_ = slow;
        steps_ = std::max({kMinSteps, floor_, std::min(steps, steps_ - 1)});
    } else if (slow < kBudgetMs * kRoom && steps_ < ceiling_) {
        ++steps_;
    }
    return scale();
}

} // namespace zt
