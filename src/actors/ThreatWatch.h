#pragma once
#include <vector>

#include "game/Threat.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class GameObject;

// Who is in danger, for the display to point at when it is out of view: each living human
// with a living zombie within kAttackRadius metres of it, and each van a zombie has struck
// for as long as its wreck stands (it is removed a few seconds later). `threats` is made
// anew every frame, humans first, each kind in creation order; while no level is in play
// (won, lost, or none) it is empty.
class ThreatWatch : public ComponentOf<ThreatWatch> {
public:
    static constexpr float kAttackRadius = 5.0f;
    static constexpr float kHumanChest = 1.2f; // metres above a human's feet
    static constexpr float kVanMiddle = 1.0f;  // metres above a van's wheels

    static void Describe(Fields<ThreatWatch>& f);

    std::vector<Threat> threats;

    void Update() override;

private:
    // Every van seen in the level, so a struck one (untagged at once) is still found.
    std::vector<Ref<GameObject>> vans_;
};

} // namespace zt
