#pragma once
#include <vector>

#include "client/DrawItem.h"
#include "platform/core/MathUtil.h"

namespace zt {

// Rain as the eye sees it: thin pale streaks falling through a block of air round the eye,
// as unlit blended quads turned toward it. The streaks keep their places on a grid fixed
// in the world (the eye walks through the rain, the rain does not follow it) and fall at
// a steady speed, each from its own height, so a frame is the same for the same time.
class RainField {
public:
    static constexpr float kCell = 2.5f;    // metres between streak columns
    static constexpr int kCellsAcross = 24; // columns along each side of the block
    static constexpr float kDepth = 22.0f;  // metres of fall, from above the eye to the ground
    static constexpr float kSpeed = 11.0f;  // metres per second
    static constexpr float kLength = 0.7f;  // a streak's length and width, in metres
    static constexpr float kWidth = 0.025f;
    static constexpr Color kColour{0.78f, 0.82f, 0.9f, 0.33f};

    // Replaces `out` with the streaks for rain of `amount` (0 none, 1 every column) at
    // `seconds` of game time round `eye`. Nothing for no rain, a non-number or a far-off eye.
    static void build(float amount, double seconds, const Vec3& eye, std::vector<DrawItem>& out);
};

} // namespace zt
