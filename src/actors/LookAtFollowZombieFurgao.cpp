/*
 * Drives a zombie forward every physics step and steers it in one of two ways. While the van's
 * reference holds, only waypoint triggers turn it; afterwards each step aims it at a person. Both
 * callbacks read the speed from the same agent, so a zombie without an agent can still turn but
 * never moves.
 */
#include "actors/LookAtFollowZombieFurgao.h"

#include <array>
#include <string>

#include "actors/ActorTags.h"
#include "platform/app/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

namespace zt {

namespace {
constexpr float kHighwaySpeedUp = 0.2f;

using Slot = Ref<GameObject> LookAtFollowZombieFurgao::*;
using Z = LookAtFollowZombieFurgao;
// alvoK holds "PontoK"; entering "PontoK" turns toward the next one of the four-point loop.
constexpr std::array<Slot, 4> kLoop{&Z::alvo1, &Z::alvo2, &Z::alvo3, &Z::alvo4};
// The people hunted once the van is gone, in the order they are taken.
constexpr std::array<Slot, 9> kPeople{&Z::alvo5,  &Z::alvo6,  &Z::alvo7,  &Z::alvo8, &Z::alvo9,
                                      &Z::alvo10, &Z::alvo11, &Z::alvo12, &Z::alvo13};
} // namespace

void LookAtFollowZombieFurgao::Describe(Fields<LookAtFollowZombieFurgao>& f) {
    f.field("vSpeed", &Z::vSpeed)
        .field("alvo1", &Z::alvo1)
        .field("alvo2", &Z::alvo2)
        .field("alvo3", &Z::alvo3)
        .field("alvo4", &Z::alvo4)
        .field("alvo5", &Z::alvo5)
        .field("alvo6", &Z::alvo6)
        .field("alvo7", &Z::alvo7)
        .field("alvo8", &Z::alvo8)
        .field("alvo9", &Z::alvo9)
        .field("alvo10", &Z::alvo10)
        .field("alvo11", &Z::alvo11)
        .field("alvo12", &Z::alvo12)
        .field("alvo13", &Z::alvo13)
        .field("_navAgent", &Z::_navAgent)
        .field("furgao", &Z::furgao);
}

void LookAtFollowZombieFurgao::Start() {
    _navAgent = gameObject().GetComponent<NavAgent>();
    Engine& e = engine();
    // Index 0 is "Ponto1", so alvo1 gets "Ponto1". In the next loop index 0 is "Pessoa1", which
    // lands in alvo5.
    for (std::size_t i = 0; i < kLoop.size(); ++i) this->*kLoop[i] = e.Find("Ponto" + std::to_string(i + 1));
    for (std::size_t i = 0; i < kPeople.size(); ++i) this->*kPeople[i] = e.Find("Pessoa" + std::to_string(i + 1));
    furgao = e.Find("Furgao");
}

void LookAtFollowZombieFurgao::FixedUpdate() {
    NavAgent* agent = _navAgent.get();
    if (agent && agent->speed > 0.0f) {
        transform().Translate(Vec3{0.0f, 0.0f, agent->speed * engine().time().deltaTime()});
    }
    // The move above has already used the old heading, so a turn made below first shows in the
    // next step's movement.
    if (furgao) return;

    // Emptying these is what stops OnTriggerEnter from steering: a waypoint entered later finds no
    // next one. Doing it again each step changes nothing.
    for (Slot waypoint : kLoop) (this->*waypoint).reset();
    for (Slot person : kPeople) {
        // A dying person, untagged but not yet removed, stays the goal.
        if (GameObject* p = (this->*person).get()) {
            transform().LookAt(p->transform().position());
            return;
        }
    }
}

void LookAtFollowZombieFurgao::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.tag();
    for (std::size_t i = 0; i < kLoop.size(); ++i) {
        if (tag != "Ponto" + std::to_string(i + 1)) continue;
        // The remainder closes the loop: at "Ponto4" i is 3, (3 + 1) % 4 is 0, and the zombie
        // turns to alvo1.
        if (GameObject* next = (this->*kLoop[(i + 1) % kLoop.size()]).get()) {
            transform().LookAt(next->transform().position());
        }
        break;
    }

    NavAgent* agent = _navAgent.get();
    // The agent's speed only decides whether there is a nudge; its length comes from vSpeed.
    if (agent && agent->speed > 0.0f) transform().Translate(Vec3{0.0f, 0.0f, vSpeed * engine().time().deltaTime()});
    if (agent && tag == ActorTags::kPlacaHighWay && gameObject().CompareTag(ActorTags::kZombie)) {
        // Each contact adds up and nothing here takes it back: three contacts make 0.6.
        agent->speed += kHighwaySpeedUp;
    }
}

} // namespace zt
