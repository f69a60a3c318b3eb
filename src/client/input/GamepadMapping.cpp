/*
 * Turns raw controller readings into stick positions, view turns and trigger states. A turn passes
 * the stick through look, which cuts out the dead zone and bends the response, and then scales it
 * by the frame's seconds; a stick or trigger value that is not finite counts as no input.
 */
#include "client/input/GamepadMapping.h"

#include <algorithm>
#include <cmath>

namespace zt {

float GamepadMapping::axis(std::int16_t raw) {
    // -32768 has no positive twin; both ends read as full deflection.
    return std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
}

Vec2 GamepadMapping::look(Vec2 stick) {
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return Vec2(0.0f);
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length <= kDeadZone) return Vec2(0.0f);
    // A square gate reads past 1 in its corners.
    const float past = std::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    const float shaped = std::pow(past, kCurveExponent);
    // Dividing by the old length keeps the direction and makes `shaped` the new length.
    return stick * (shaped / length);
}

Vec2 GamepadMapping::turnDegrees(Vec2 stick, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return Vec2(0.0f);
    const Vec2 v = look(stick);
    return Vec2(v.x * kYawDegreesPerSecond * seconds, v.y * kPitchDegreesPerSecond * seconds);
}

bool GamepadMapping::triggerPulled(float value, bool wasPulled) {
    if (!std::isfinite(value)) return false;
    // The last state picks the threshold, so the caller must pass back the previous result for the
    // same trigger.
    return wasPulled ? value > kReleaseAt : value > kPullAt;
}

} // namespace zt
