#pragma once
#include <cstdint>

#include "platform/app/Random.h"
#include "platform/core/MathUtil.h"

namespace zt {

class Transform;

// The hands of a player at a person's pace: a new target is followed only after a reaction
// time, the view turns at a bounded rate, and each press lands a little off where it was
// meant to go (a random spread, the same for the same seed).
class HumanAim {
public:
    static constexpr float kTurnDegreesPerSecond = 180.0f;
    static constexpr double kReactionSeconds = 0.25;
    // The most a press lands off the point aimed at, in degrees (uniform over a disc).
    static constexpr float kSpreadDegrees = 0.25f;
    // The bot's own stream of random numbers, apart from the game's.
    static constexpr std::uint64_t kStream = 0x6a09e667f3bcc909ULL;

    // `hand` picks one of many streams for one seed: the bot's aim in each level differs.
    explicit HumanAim(std::uint64_t seed, std::uint64_t hand = 0) : random_(seed, kStream + hand) { drawSpread(); }

    // A new target caught the eye at `now`: the hands stay still until the reaction time
    // has gone by.
    void notice(double now) { followFrom_ = now + kReactionSeconds; }
    bool reacting(double now) const { return now < followFrom_; }

    // Draws the error of the next press.
    void drawSpread();
    // `exact` (a direction) moved off by the error drawn last.
    Vec3 spread(const Vec3& exact) const;

    // Turns `view` toward `direction` by as much as the game time since the last call
    // allows; true when it then points that way. Without a direction (zero length, or
    // while reacting) the view stays still and only the clock moves on.
    bool turn(Transform& view, const Vec3& direction, double now);
    void hold(double now) { lastTurnAt_ = now; }

    // The fastest turn so far, in degrees per second of game time: the angle between the
    // view's rotations at two calls of turn() over the game time between them.
    float fastestTurn() const { return fastest_; }

    // The angle between two rotations, in degrees (0 to 180).
    static float degreesBetween(const Quat& a, const Quat& b);

private:
    Random random_;
    float spreadRight_ = 0.0f; // degrees along the view's right axis
    float spreadUp_ = 0.0f;    // and its up axis
    double followFrom_ = 0.0;
    double lastTurnAt_ = -1.0;
    float fastest_ = 0.0f;
};

} // namespace zt
