#include "client/web/RefreshPacing.h"

#include <cmath>

namespace zt {

double RefreshPacing::add(double gapMs) {
    if (!std::isfinite(gapMs) || gapMs < 0.0) return 0.0;
    if (gapMs < kFinestMs) {
        steadyFrames_ = 0;
        return 0.0;
    }
    if (steadyFrames_ < kWindow) {
        ++steadyFrames_;
        return 0.0;
    }
    return gapMs > kLateMs ? gapMs : 0.0;
}

} // namespace zt
