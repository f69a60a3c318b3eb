#include "actors/LookAtFollowFurgao.h"

#include <array>
#include <string>

#include <glm/geometric.hpp>

#include "actors/ActorTags.h"
#include "flow/Saturating.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "platform/app/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace zt {

namespace {
constexpr std::int32_t kHumansPerVan = 3;
constexpr float kWreckSeconds = 3.0f;
constexpr float kHighwaySpeedUp = 0.2f;

using Waypoint = Ref<GameObject> LookAtFollowFurgao::*;
// alvoK holds "PontoK"; entering "PontoK" turns the van toward the next one of the loop.
constexpr std::array<Waypoint, 8> kLoop{&LookAtFollowFurgao::alvo1, &LookAtFollowFurgao::alvo2,
                                        &LookAtFollowFurgao::alvo3, &LookAtFollowFurgao::alvo4,
                                        &LookAtFollowFurgao::alvo5, &LookAtFollowFurgao::alvo6,
                                        &LookAtFollowFurgao::alvo7, &LookAtFollowFurgao::alvo8};

std::string waypointName(std::size_t index) { return "Ponto" + std::to_string(index + 1); }

// How far from world up a van's roof may lean before it is set back on its wheels.
constexpr float kUprightCos = 0.99999f;
} // namespace

void LookAtFollowFurgao::Describe(Fields<LookAtFollowFurgao>& f) {
    f.field("vSpeed", &LookAtFollowFurgao::vSpeed)
        .field("bloodSplater", &LookAtFollowFurgao::bloodSplater)
        .field("audiosource", &LookAtFollowFurgao::audiosource)
        .field("furgaoClip", &LookAtFollowFurgao::furgaoClip)
        .field("alvo1", &LookAtFollowFurgao::alvo1)
        .field("alvo2", &LookAtFollowFurgao::alvo2)
        .field("alvo3", &LookAtFollowFurgao::alvo3)
        .field("alvo4", &LookAtFollowFurgao::alvo4)
        .field("alvo5", &LookAtFollowFurgao::alvo5)
        .field("alvo6", &LookAtFollowFurgao::alvo6)
        .field("alvo7", &LookAtFollowFurgao::alvo7)
        .field("alvo8", &LookAtFollowFurgao::alvo8)
        .field("globo", &LookAtFollowFurgao::globo)
        .field("_navAgent", &LookAtFollowFurgao::_navAgent)
        .field("m_furgaoVivo", &LookAtFollowFurgao::m_furgaoVivo)
        .method("TakeDamage", &LookAtFollowFurgao::TakeDamage);
}

void LookAtFollowFurgao::Start() {
    GameObject& self = gameObject();
    audiosource = self.GetComponent<AudioSource>();
    _navAgent = self.GetComponent<NavAgent>();
    Engine& e = engine();
    if (GameObject* found = e.Find("Globo")) globo = found;
    for (std::size_t i = 0; i < kLoop.size(); ++i) this->*kLoop[i] = e.Find(waypointName(i));
}

bool LookAtFollowFurgao::keepUpright(Transform& t) {
    const Vec3 up = t.up();
    if (up.y >= kUprightCos) return false;
    // A body that physics moves stops turning over, too.
    if (Rigidbody* body = t.gameObject().GetComponent<Rigidbody>()) body->setAngularVelocity(Vec3{0.0f});
    // Its heading is kept: where its nose points along the ground, or, nose up or down,
    // where its roof leans.
    const Vec3 forward = t.forward();
    Vec3 heading{forward.x, 0.0f, forward.z};
    if (glm::length(heading) < 1e-3f) heading = Vec3{up.x, 0.0f, up.z} * (forward.y > 0.0f ? -1.0f : 1.0f);
    if (glm::length(heading) < 1e-3f) heading = kForward;
    t.SetLookDirection(heading, kUp);
    return true;
}

void LookAtFollowFurgao::FixedUpdate() {
    keepUpright(transform());
    NavAgent* agent = _navAgent.get();
    if (agent && agent->speed > 0.0f) {
        transform().Translate(Vec3{0.0f, 0.0f, agent->speed * engine().time().deltaTime()});
    }
}

void LookAtFollowFurgao::struck() {
    if (NavAgent* agent = _navAgent.get()) agent->speed = 0.0f;
    vSpeed = 0.0f;
    TakeDamage();
}

void LookAtFollowFurgao::TakeDamage() {
    if (!m_furgaoVivo) return;
    m_furgaoVivo = false;
    ScoreManager* score = ScoreManager::instance.get();
    if (score) score->m_humanLeft = saturatingSub(score->m_humanLeft, kHumansPerVan);
    if (ParticleSystem* blood = bloodSplater.get()) blood->Play();
    if (AudioSource* source = audiosource.get()) source->PlayOneShot(furgaoClip);
    engine().Destroy(gameObject(), kWreckSeconds);
    if (score) score->UpdateScore();
    if (UIManager* display = UIManager::instance.get()) display->UpdateUI();
    // From the next physics step no human or zombie takes this van as a goal.
    gameObject().setTag(GameObject::kUntagged);
}

void LookAtFollowFurgao::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(ActorTags::kZombie)) struck();
}

void LookAtFollowFurgao::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.tag();
    if (tag == ActorTags::kZombie) struck();

    for (std::size_t i = 0; i < kLoop.size(); ++i) {
        if (tag != waypointName(i)) continue;
        if (GameObject* next = (this->*kLoop[(i + 1) % kLoop.size()]).get()) {
            // Turned about the vertical only: a waypoint above or below the van does not
            // tip it.
            Vec3 at = next->transform().position();
            at.y = transform().position().y;
            transform().LookAt(at);
        }
        break;
    }

    NavAgent* agent = _navAgent.get();
    // Every contact of a moving van pushes it forward, waypoints included.
    if (agent && agent->speed > 0.0f) transform().Translate(Vec3{0.0f, 0.0f, vSpeed * engine().time().deltaTime()});
    // Only an object tagged "Zombie" gains speed here, so a van tagged "Furgao" never does.
    if (agent && tag == ActorTags::kPlacaHighWay && gameObject().CompareTag(ActorTags::kZombie)) {
        agent->speed += kHighwaySpeedUp;
    }
    if (tag == ActorTags::kTaxiAmarelo) {
        if (GameObject* g = globo.get()) g->SetActive(true);
    }
}

} // namespace zt
