#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class GameObject;

// Turns its object to look at a point that glides toward the target: each frame the point
// covers the fraction dt x _speed (at most all) of its remaining way, so the look trails a
// moving target and settles slowly on a still one. The point starts at the world origin.
class LookAtTarget01 : public ComponentOf<LookAtTarget01> {
public:
    static void Describe(Fields<LookAtTarget01>& f);

    Ref<GameObject> _target; // the object looked toward (its position)
    float _speed = 0.5f;
    Vec3 _lookAtTarget{0.0f};

    void Update() override;
};

} // namespace zt
