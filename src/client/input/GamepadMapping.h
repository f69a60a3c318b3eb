#pragma once
#include <cstdint>

#include "platform/ui/Rect.h"

namespace zt {

// How a game controller's sticks and triggers become turning and presses.
//
// The look stick has a round dead zone (a worn stick rests a little off centre and must not
// drift the view) and a response curve: the deflection past the dead zone, rescaled to
// 0..1, is raised to kCurveExponent, so small deflections aim finely and a full one turns
// at the top rate. The direction of the stick is kept; only its length is reshaped.
class GamepadMapping {
public:
    static constexpr float kDeadZone = 0.15f;     // of full deflection
    static constexpr float kCurveExponent = 2.0f;
    // Turning at full deflection, before the player's sensitivity.
    static constexpr float kYawDegreesPerSecond = 200.0f;
    static constexpr float kPitchDegreesPerSecond = 140.0f;
    // A trigger counts as pulled above kPullAt and as let go below kReleaseAt; between the
    // two it keeps its state, so a trigger resting near one threshold does not flicker.
    static constexpr float kPullAt = 0.55f;
    static constexpr float kReleaseAt = 0.35f;

    // An SDL axis reading (-32768..32767) as -1..1.
    static float axis(std::int16_t raw);
    // The stick (x right, y down, each -1..1) after the dead zone and the curve: length
    // 0..1, same direction. Non-finite readings give 0.
    static Vec2 look(Vec2 stick);
    // Degrees to turn this frame (yaw right, pitch down, as mouse pixels run) for a stick
    // held for `seconds`.
    static Vec2 turnDegrees(Vec2 stick, float seconds);
    static bool triggerPulled(float value, bool wasPulled);
};

} // namespace zt
