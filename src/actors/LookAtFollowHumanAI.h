#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class Animator;
class GameObject;

// A human's steering, with trigger parameters: every physics step it turns toward the
// first van ("Furgao"), or with no van left toward the first "Human" (perhaps itself), and
// fires "isWalking"; with neither it fires "isIdle". It never moves the human: the walking
// animation (or another component) does.
class LookAtFollowHumanAI : public ComponentOf<LookAtFollowHumanAI> {
public:
    static void Describe(Fields<LookAtFollowHumanAI>& f);

    Ref<GameObject> alvo;                 // the goal of the current step
    std::vector<Ref<GameObject>> furgoes; // the vans of the current step; only its count matters
    Ref<Animator> myAnimator;             // the human's own, taken on creation

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace zt
