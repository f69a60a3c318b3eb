#pragma once
#include <string>
#include <vector>

#include "client/render/PoseRig.h"

namespace zt {

// The poses the animator controllers name (data/animators), worked out per part in code:
// zombies idle, shamble with their arms forward, flinch, swing and fall; humans breathe,
// run and fall. A pose the table does not know is the rest pose.
class PoseTable {
public:
    // The pose `name` at `phase` (0..1 through the state, as Animator::posePhase gives it)
    // `seconds` after the state was entered (what drives poses without a length, such as
    // breathing). Non-finite inputs count as 0.
    static ModelPose evaluate(const std::string& name, float phase, float seconds);
    static bool knows(const std::string& name);
    static std::vector<std::string> names();

    // How far below its pivot a model's feet are: the legs' length, for keeping the planted
    // foot on the ground while a leg swings.
    static constexpr float kLegLength = 0.88f;
    // Where a falling model turns: under its back, so that it ends lying on the ground
    // rather than half in it.
    static constexpr float kFallPivotBack = 0.22f;
};

} // namespace zt
