#pragma once
#include "platform/core/Component.h"

namespace zt {

template <class T>
class Fields;

// A navigation agent, used for its speed setting only: the vans and the zombie that trails
// them read `speed` as their driving speed and move themselves along their own forward
// axis. The agent plans no route and moves nothing itself, so it has no destination.
class NavAgent : public ComponentOf<NavAgent> {
public:
    // World units per second. Scenes may not set a negative speed; code may set any value
    // (the vans stop by setting 0).
    float speed = 3.5f;

    // Scene field: "speed" (a number of 0 or more).
    static void Describe(Fields<NavAgent>& f);
};

} // namespace zt
