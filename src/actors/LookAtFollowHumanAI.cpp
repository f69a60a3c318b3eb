/*
 * Steers a human by picking its goal afresh every physics step. The step collects the vans, uses
 * the outcome to choose which tag to look up, then turns the human and fires the matching animator
 * trigger. Without an animator the human still turns.
 */
#include "actors/LookAtFollowHumanAI.h"

#include "actors/ActorTags.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"

namespace zt {

void LookAtFollowHumanAI::Describe(Fields<LookAtFollowHumanAI>& f) {
    f.field("alvo", &LookAtFollowHumanAI::alvo)
        .field("furgoes", &LookAtFollowHumanAI::furgoes)
        .field("myAnimator", &LookAtFollowHumanAI::myAnimator);
}

void LookAtFollowHumanAI::Awake() { myAnimator = gameObject().GetComponent<Animator>(); }

void LookAtFollowHumanAI::FixedUpdate() {
    Engine& e = engine();
    furgoes.clear();
    for (GameObject* van : e.FindGameObjectsWithTag(ActorTags::kFurgao)) furgoes.emplace_back(van);
    // The goal comes from this second look-up, not from the list.
    alvo = e.FindWithTag(furgoes.empty() ? ActorTags::kHuman : ActorTags::kFurgao);

    Animator* animator = myAnimator.get();
    if (GameObject* goal = alvo.get()) {
        if (animator) animator->SetTrigger("isWalking");
        // A human whose goal is itself keeps its heading.
        transform().LookAt(goal->transform().position());
    } else if (animator) {
        animator->SetTrigger("isIdle");
    }
}

} // namespace zt
