#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class Animator;
class GameObject;

// A human's steering, with bool parameters: every physics step it turns toward the first
// van ("Furgao"), else the first "Human" (perhaps itself), else the first "Ponto1"
// waypoint, and sets "isWalking"; with none of them it sets "isWalking" false and
// "isIdle" true ("isIdle" is never set back to false). It never moves the human.
class LookAtFollowEspecifico : public ComponentOf<LookAtFollowEspecifico> {
public:
    static void Describe(Fields<LookAtFollowEspecifico>& f);

    // The goal of the current step; the human turns toward its object's position.
    Ref<GameObject> alvo;
    Vec3 direcao{0.0f};                   // the last direction toward the goal
    std::vector<Ref<GameObject>> furgoes; // the vans of the current step; only its count matters
    Ref<Animator> myAnimator;             // the human's own, taken on creation

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace zt
