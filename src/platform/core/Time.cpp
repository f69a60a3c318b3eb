/*
 * Advances the real and scaled clocks once per frame, taking negative or non-finite input as 0 so
 * neither clock runs backwards.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace zt {

void Time::setTimeScale(float scale) { timeScale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f; }

void Time::beginFrame(float realDt) {
    if (!std::isfinite(realDt) || realDt < 0.0f) realDt = 0.0f;
    unscaledDeltaTime_ = realDt;
    deltaTime_ = realDt * timeScale_;
    unscaledTime_ += realDt;
    time_ += deltaTime_;
    ++frameCount_;
}

} // namespace zt
