/*
 * Takes a hit or contact through to health loss, death and the score. TakeDamage plays the hit
 * effects and picks the outcome from the tag text it is given. Morreu then does the death steps,
 * and untagCarrier keeps later tag tests from matching the body while it waits for removal. The
 * contact callbacks send a human's death down the same path. ExplodeBarril stays outside it and
 * changes the score by itself. Awake and Start settle which animator and audio source these steps
 * use.
 */
#include "combat/Target.h"

#include <unordered_set>

#include "combat/HitTags.h"
#include "combat/SoundSetting.h"
#include "flow/Saturating.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "flow/UIManager.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace zt {

namespace {
constexpr float kCanvasHeight = 2.8f;
constexpr int kBloodParticles = 100;
constexpr float kFullBar = 100.0f;
constexpr float kCorpseSeconds = 10.0f;
constexpr float kBarrelSeconds = 0.6f;
// One full bar: a human at 100 health ends at 0. The death itself follows from the "Human" tag,
// not from this amount.
constexpr float kContactDamage = 100.0f;
constexpr std::int32_t kLastZombieBonus = 10;

bool isOneOf(const std::string& tag, const char* a, const char* b) { return tag == a || tag == b; }

// Walks the whole subtree, not just direct children, and changes only objects tagged a or b; other
// tags stay. A destroyed child is skipped together with all below it.
void retagBelow(Transform& t, const char* a, const char* b) {
    for (Transform* child : t.children()) {
        GameObject& o = child->gameObject();
        if (o.isDestroyed()) continue;
        if (isOneOf(o.tag(), a, b)) o.setTag(GameObject::kUntagged);
        retagBelow(*child, a, b);
    }
}
} // namespace

// vivo and the three blast numbers are not listed: Awake sets vivo, and the blast numbers start
// from the values in the class.
void Target::Describe(Fields<Target>& f) {
    f.field("health", &Target::health)
        .field("healthBar", &Target::healthBar)
        .field("gameCanvas", &Target::gameCanvas)
        .field("bloodSplater", &Target::bloodSplater)
        .field("audiosource", &Target::audiosource)
        .field("gritoZombieClip", &Target::gritoZombieClip)
        .field("headShotClip", &Target::headShotClip)
        .field("somExplosao", &Target::somExplosao)
        .field("explosao", &Target::explosao)
        .field("myAnimator", &Target::myAnimator)
        .field("m_blood", &Target::m_blood)
        .method("ExplodeBarril", &Target::ExplodeBarril);
}

// Without an animator the trigger is dropped, so callers can run the same steps on any carrier.
void Target::trigger(const char* name) {
    if (Animator* a = myAnimator.get()) a->SetTrigger(name);
}

void Target::scream() {
    if (AudioSource* source = audiosource.get()) source->PlayOneShot(gritoZombieClip);
}

void Target::Awake() {
    GameObject& carrier = gameObject();
    const std::string& tag = carrier.tag();
    const bool takesOwnAnimator = tag == HitTags::kZombieSpawning || tag == HitTags::kHuman;
    // The carrier's own animator, when it has one, replaces the scene's before the first
    // trigger, so a spawning zombie starts walking on the animator it will keep.
    if (takesOwnAnimator) {
        if (Animator* own = carrier.GetComponent<Animator>()) myAnimator = own;
    }
    if (tag == HitTags::kZombieSpawning) trigger("isWalking");
    if (takesOwnAnimator) {
        if (Canvas* canvas = gameCanvas.get()) {
            // Placed once, at creation: a carrier at height 1 gets its canvas at 3.8.
            canvas->transform().setPosition(carrier.transform().position() + Vec3{0.0f, kCanvasHeight, 0.0f});
        }
    }

    applyStoredSoundSetting(engine());

    // With no stored flag, m_blood keeps the value it already had.
    if (PrefStore* store = Prefs::of(engine()); store && store->HasKey(SaveKeys::kBlood)) {
        m_blood = store->GetBool(SaveKeys::kBlood);
    }
    vivo = true;
}

// The tag is read at this moment, so a carrier still tagged as spawning keeps the source it was
// given.
void Target::Start() {
    if (!gameObject().CompareTag(HitTags::kZombie)) return;
    if (AudioSource* own = gameObject().GetComponent<AudioSource>()) audiosource = own;
}

void Target::TakeDamage(float amount, const std::string& tipo) {
    if (Canvas* canvas = gameCanvas.get()) canvas->enabled = true;
    trigger("LevouTiro");
    if (m_blood) {
        if (ParticleSystem* blood = bloodSplater.get()) blood->Emit(kBloodParticles);
    }
    health -= amount;
    // The bar takes a fraction: 75 health left gives 0.75.
    if (Image* bar = healthBar.get()) bar->setFillAmount(health / kFullBar);

    // No step tests `vivo`: the tags are what keep the dead out of later hits.
    if (tipo == HitTags::kZombieHead) {
        // Health is not tested here: a head hit of 10 on a zombie with 100 health still kills it.
        if (AudioSource* source = audiosource.get()) source->PlayOneShot(headShotClip);
        vivo = false;
        Morreu(HitTags::kZombie, true);
    }
    if (tipo == HitTags::kZombie && health <= 0.0f) {
        if (Animator* a = myAnimator.get()) a->enabled = false;
        Morreu(HitTags::kZombie);
    }
    // A human has no health test either; one hit with this tag is enough.
    if (tipo == HitTags::kHuman) Morreu(HitTags::kHuman);
}

// The carrier loses its tag whatever it was; tipo only chooses which tags are cleared below it.
// Humans have a single hit tag, so it is passed twice.
void Target::untagCarrier(const std::string& tipo) {
    GameObject& carrier = gameObject();
    carrier.setTag(GameObject::kUntagged);
    // Hit colliders on objects of their own below the carrier (a zombie's head) would
    // still be shot as the living thing: they go with it.
    if (tipo == HitTags::kZombie)
        retagBelow(carrier.transform(), HitTags::kZombie, HitTags::kZombieHead);
    else
        retagBelow(carrier.transform(), HitTags::kHuman, HitTags::kHuman);
}

// tipo selects the human or zombie steps; hiding the canvas and the delayed removal are common to
// both. Without a score keeper the carrier still dies and only the counting is left out.
void Target::Morreu(const std::string& tipo, bool headShot) {
    vivo = false;
    health = 0.0f;
    ScoreManager* score = ScoreManager::instance.get();

    if (tipo == HitTags::kHuman) {
        trigger("isDie");
        if (Application* app = engine().module<Application>()) app->Vibrate(kHumanDeathVibrationMs);
        if (score) score->m_humanLeft = saturatingSub(score->m_humanLeft, 1);
        untagCarrier(tipo);
    }
    if (tipo == HitTags::kZombie) {
        untagCarrier(tipo);
        scream();
        if (score) {
            score->tally.countKill(headShot);
            score->m_zombiesLeft = saturatingSub(score->m_zombiesLeft, 1);
            score->m_gold = saturatingAdd(score->m_gold, 1);
            score->SalvaGold(score->m_gold);
            // Tested after the subtraction, so the kill that brings the count to 0 earns the
            // bonus. With 1 zombie left and 50 gold, SalvaGold gets 51 and then 61.
            if (score->m_zombiesLeft == 0) {
                score->m_gold = saturatingAdd(score->m_gold, kLastZombieBonus);
                score->SalvaGold(score->m_gold);
            }
        }
    }

    if (Canvas* canvas = gameCanvas.get()) canvas->enabled = false;
    engine().Destroy(gameObject(), kCorpseSeconds);

    // Comes last so that the score keeper sees the counters and gold after this death.
    if (score) score->UpdateScore();
}

void Target::OnTriggerEnter(Collider& other) {
    const GameObject& carrier = gameObject();
    const std::string& otherTag = other.tag();
    if (carrier.CompareTag(HitTags::kHuman) && otherTag == HitTags::kZombie) {
        TakeDamage(kContactDamage, HitTags::kHuman);
        return; // the human is now untagged: nothing below matches it
    }
    // The walking trigger follows the attack at once here; the collision handler below sends only
    // the attack.
    if (carrier.CompareTag(HitTags::kZombie) && isOneOf(otherTag, HitTags::kHuman, HitTags::kFurgao)) {
        trigger("Attack");
        scream();
        trigger("isWalking");
    }
}

void Target::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& carrier = gameObject();
    const std::string& otherTag = collision.gameObject->tag();
    if (carrier.CompareTag(HitTags::kZombie) && isOneOf(otherTag, HitTags::kHuman, HitTags::kFurgao)) {
        trigger("Attack");
        scream();
        return;
    }
    if (carrier.CompareTag(HitTags::kHuman) && otherTag == HitTags::kZombie) {
        trigger("isDie");
        // vivo guards the damage only; the death trigger above is sent either way.
        if (vivo) {
            TakeDamage(kContactDamage, HitTags::kHuman);
            vivo = false;
        }
    }
}

// Every body found gets the push, but only the first zombie in overlap order is removed. With
// three zombies in reach and 5 left in the level, all three are pushed, one goes and the count
// becomes 4.
void Target::ExplodeBarril() {
    const Vec3 centre = transform().position();
    std::unordered_set<const Rigidbody*> pushed; // membership only: the order is the overlap's
    bool zombieRemoved = false;

    for (Collider* c : Physics::OverlapSphere(engine(), centre, radius)) {
        // The body on the collider's own object only: a collider on a child of a body
        // moves with that body but does not carry it.
        Rigidbody* body = c->gameObject().GetComponent<Rigidbody>();
        if (!body) continue;
        // A body with several colliders in reach is pushed once.
        if (!pushed.insert(body).second) continue;
        body->AddExplosionForce(explosionPower, centre, radius, upforce);

        GameObject& hit = body->gameObject();
        if (zombieRemoved || !hit.CompareTag(HitTags::kZombie)) continue;
        // Removed at once: the zombie's own Target takes no death steps, there is no
        // last-zombie bonus and the level is not decided here.
        engine().Destroy(hit);
        // Set even when there is no score keeper, so the limit of one zombie holds without it.
        zombieRemoved = true;
        if (ScoreManager* score = ScoreManager::instance.get()) {
            score->tally.countKill(false);
            score->m_zombiesLeft = saturatingSub(score->m_zombiesLeft, 1);
            score->m_gold = saturatingAdd(score->m_gold, 1);
            score->SalvaGold(score->m_gold);
        }
        if (UIManager* display = UIManager::instance.get()) display->UpdateUI();
    }

    if (AudioSource* source = audiosource.get()) source->PlayOneShot(somExplosao);
    if (ParticleSystem* effect = explosao.get()) effect->Play();
    // The delay keeps the barrel in place for 0.6 s, so a sound or effect carried by it is not cut
    // off at once.
    engine().Destroy(gameObject(), kBarrelSeconds);
}

} // namespace zt
