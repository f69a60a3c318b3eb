#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class BezierPath;

// Moves its object once along a Bezier path, every frame: `t` advances by speed x dt and
// the object is placed at `t` (a curve parameter, or a distance when byDist is set). No
// wrap: past the path's end the object stays at the end.
class BezierController : public ComponentOf<BezierController> {
public:
    static void Describe(Fields<BezierController>& f);

    Ref<BezierPath> path;
    float speed = 1.0f; // change of `t` per second
    bool byDist = false;
    float t = 0.0f;

    void Update() override;
};

} // namespace zt
