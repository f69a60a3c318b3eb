#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class Animator;

// Feeds `Speed` to its object's animator as the float parameter "Speed", every frame.
class SpeedController : public ComponentOf<SpeedController> {
public:
    static void Describe(Fields<SpeedController>& f);

    float Speed = 0.0f; // set by the scene or by an animation of it
    Ref<Animator> _controller; // its object's own, taken before the first frame

    void Start() override;
    void Update() override;
};

} // namespace zt
