/*
 * Turns a human toward a goal chosen afresh in each physics step and tells its animator whether it
 * has one. Awake fetches the animator that FixedUpdate then drives; a human without one still
 * turns. The choice is left in `alvo` and `direcao`, but the next step does not read them back.
 */
#include "actors/LookAtFollowEspecifico.h"

#include "actors/ActorTags.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"

namespace zt {

void LookAtFollowEspecifico::Describe(Fields<LookAtFollowEspecifico>& f) {
    f.field("alvo", &LookAtFollowEspecifico::alvo)
        .field("direcao", &LookAtFollowEspecifico::direcao)
        .field("furgoes", &LookAtFollowEspecifico::furgoes)
        .field("myAnimator", &LookAtFollowEspecifico::myAnimator);
}

void LookAtFollowEspecifico::Awake() {
    myAnimator = gameObject().GetComponent<Animator>();
    if (Animator* a = myAnimator.get()) a->SetBool("isWalking", true);
}

void LookAtFollowEspecifico::FixedUpdate() {
    Engine& e = engine();
    // Emptied first, or vans from earlier steps would keep the list filled and "Human" would never
    // be looked up.
    furgoes.clear();
    for (GameObject* van : e.FindGameObjectsWithTag(ActorTags::kFurgao)) furgoes.emplace_back(van);
    GameObject* goal = e.FindWithTag(furgoes.empty() ? ActorTags::kHuman : ActorTags::kFurgao);
    if (!goal) goal = e.FindWithTag(ActorTags::kPonto1);
    alvo = goal;

    Animator* animator = myAnimator.get();
    if (!goal) {
        if (animator) {
            animator->SetBool("isWalking", false);
            animator->SetBool("isIdle", true);
        }
        // `alvo` is already null here, while `direcao` keeps its value from the last step that had
        // a goal.
        return;
    }
    if (animator) animator->SetBool("isWalking", true);
    Transform& self = transform();
    const Vec3 goalPosition = goal->transform().position();
    self.LookAt(goalPosition);
    // The same facing again, from the direction kept in `direcao`; a zero direction (the
    // goal is this human) keeps the heading, as the look-at above does.
    direcao = goalPosition - self.position();
    self.SetLookDirection(direcao);
}

} // namespace zt
