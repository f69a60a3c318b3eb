/*
 * Rebuilds the list of endangered humans and struck vans each frame. Humans are judged by distance
 * to tagged zombies, vans by the state of their driving component. Vans are remembered across
 * frames because the tag look-up alone would lose them.
 */
#include "actors/ThreatWatch.h"

#include <algorithm>

#include "actors/ActorTags.h"
#include "actors/LookAtFollowFurgao.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

namespace zt {

void ThreatWatch::Describe(Fields<ThreatWatch>& /*f*/) {}

void ThreatWatch::Update() {
    // Cleared before the early return, so no entry of an earlier frame stays once play ends.
    threats.clear();
    const GameManager* game = GameManager::instance.get();
    if (!game || !game->jogoComecou) return;
    Engine& e = engine();

    const auto zombies = e.FindGameObjectsWithTag(ActorTags::kZombie);
    for (GameObject* human : e.FindGameObjectsWithTag(ActorTags::kHuman)) {
        const Vec3 at = human->transform().position();
        // One zombie in range is enough, so a human gets a single entry however many surround it;
        // exactly 5 metres still counts.
        const bool attacked = std::any_of(zombies.begin(), zombies.end(), [&](const GameObject* z) {
            return glm::length(z->transform().position() - at) <= kAttackRadius;
        });
        if (attacked) threats.push_back({Threat::Kind::HumanAttacked, at + Vec3{0.0f, kHumanChest, 0.0f}, human});
    }

    for (GameObject* van : e.FindGameObjectsWithTag(ActorTags::kFurgao)) {
        const bool known =
            std::any_of(vans_.begin(), vans_.end(), [&](const Ref<GameObject>& v) { return v.get() == van; });
        if (!known) vans_.emplace_back(van);
    }
    // Must come before the loop below, which uses each reference without a null check.
    vans_.erase(std::remove_if(vans_.begin(), vans_.end(), [](const Ref<GameObject>& v) { return !v.get(); }),
                vans_.end());
    for (const Ref<GameObject>& ref : vans_) {
        const GameObject* van = ref.get();
        const LookAtFollowFurgao* drive = van->GetComponent<LookAtFollowFurgao>();
        if (!drive || drive->m_furgaoVivo || !van->activeInHierarchy()) continue;
        threats.push_back({Threat::Kind::VanStruck, van->transform().position() + Vec3{0.0f, kVanMiddle, 0.0f}, van});
    }
}

} // namespace zt
