#include "combat/Gun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/HitTags.h"
#include "combat/SoundSetting.h"
#include "combat/Target.h"
#include "flow/ScoreManager.h"
#include "platform/app/Application.h"
#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipBank.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace zt {

namespace {
constexpr const char* kReloadingBool = "reloading";
constexpr float kImpactEffectSeconds = 2.0f;
constexpr float kBulletHoleSeconds = 5.0f;

// The named shot-clip fields, each holding the shot clip of that weapon's row.
struct NamedShotClip {
    const char* weapon;
    AudioClipRef Gun::*field;
};
constexpr NamedShotClip kNamedShotClips[] = {
    {WeaponKeys::kPistol, &Gun::gunShotClip}, {WeaponKeys::kShotgun870, &Gun::shotgunClip},
    {WeaponKeys::kAk47, &Gun::akClip},        {WeaponKeys::kM4, &Gun::m4Clip},
    {WeaponKeys::kL96, &Gun::sniperClip},
};
} // namespace

void Gun::Describe(Fields<Gun>& f) {
    f.field("maxRayDistance", &Gun::maxRayDistance)
        .field("impactEffect", &Gun::impactEffect)
        .field("bulletHole", &Gun::bulletHole)
        .field("audiosource", &Gun::audiosource)
        .field("animator", &Gun::animator)
        .field("mainCamera", &Gun::mainCamera)
        .field("reloadTime", &Gun::reloadTime)
        .field("muzzleFlash", &Gun::muzzleFlash)
        .method("Shoot", &Gun::Shoot)
        .check([](const Gun&, const GameObject& owner, FieldContext& ctx) {
            if (WeaponRows::row(owner.tag())) return Status::Ok();
            std::string known;
            for (const WeaponRow& r : WeaponRows::rows()) known += std::string(known.empty() ? "" : ", ") + r.key;
            return ctx.error("the weapon's tag \"" + owner.tag() + "\" has no row in the weapon table (" + known +
                             "): it would never fire");
        });
}

void Gun::Awake() {
    applyStoredSoundSetting(engine());

    if (const WeaponRow* row = WeaponRows::row(gameObject().tag())) {
        damage = row->damage;
        firerate = row->firerate;
        maxAmo = row->maxAmo;
        impactForce = row->impactForce;
    }

    const Engine& e = engine();
    gunReloadClip = ClipBank::Load(e, kReloadClip);
    for (std::size_t i = 0; i < WeaponRows::kCount; ++i) rowClips_[i] = ClipBank::Load(e, WeaponRows::rows()[i].shotClip);
    for (const NamedShotClip& named : kNamedShotClips) {
        this->*named.field = ClipBank::Load(e, WeaponRows::row(named.weapon)->shotClip);
    }
}

void Gun::Start() {
    if (currentAmmo == -1) currentAmmo = maxAmo;
    danototal = 0.0f;
}

const AudioClipRef* Gun::shotClip() const {
    const WeaponRow* row = WeaponRows::row(gameObject().tag());
    if (!row) return nullptr;
    return &rowClips_[static_cast<std::size_t>(row - WeaponRows::rows().data())];
}

Camera* Gun::viewCamera() const {
    if (Camera* c = mainCamera.get()) return c;
    return Camera::main(engine());
}

void Gun::Shoot() {
    // No test of isReloading: every press on an empty magazine starts one more reload.
    if (currentAmmo <= 0) {
        StartRoutine(Reload());
        return;
    }

    // Once per press, however many rays follow.
    if (const AudioClipRef* clip = shotClip()) {
        if (AudioSource* source = audiosource.get()) source->PlayOneShot(*clip);
    }
    if (Application* app = engine().module<Application>()) app->Vibrate(kShotVibrationMs);

    Camera* view = viewCamera();
    for (std::int32_t ray = 0; ray < firerate; ++ray) {
        if (!fireRay(view)) break;
    }
}

bool Gun::fireRay(Camera* view) {
    if (ParticleSystem* flash = muzzleFlash.get()) flash->Play();
    // The magazine is not tested inside a press; held at the int limit, far below any
    // magazine a press could empty.
    if (currentAmmo > std::numeric_limits<std::int32_t>::min()) --currentAmmo;

    // Without a view there is nowhere to shoot from: the cartridge is spent on nothing.
    if (!view) return true;
    const Vec3 origin = view->ViewportToWorldPoint(Vec3{0.5f, 0.5f, 0.0f});
    const auto hit = Physics::Raycast(engine(), origin, view->forward(), maxRayDistance);
    if (!hit) return true;

    vTag = hit->collider->tag();
    // The body's object carries the Target, so a head collider on its own child object
    // reaches its zombie's Target.
    Target* target = hit->body ? hit->body->GetComponent<Target>() : nullptr;

    if (vTag == HitTags::kHuman) {
        // The level is lost at the next check, which the human's death below runs.
        if (ScoreManager* score = ScoreManager::instance.get()) score->m_humanLeft = 0;
    }
    if (vTag == HitTags::kFixo) {
        markFixo(*hit);
        return false;
    }

    danototal += damage;
    if (target) {
        if (vTag == HitTags::kHuman || vTag == HitTags::kZombie || vTag == HitTags::kZombieHead ||
            vTag == HitTags::kFurgao) {
            target->TakeDamage(danototal, vTag);
        }
        if (vTag == HitTags::kBarril) target->ExplodeBarril();
    }
    return true;
}

void Gun::markFixo(const RaycastHit& hit) {
    Engine& e = engine();
    if (GameObject* original = impactEffect.get()) {
        const Quat facing = lookRotation(hit.normal).value_or(identityRotation());
        e.Destroy(e.Instantiate(*original, hit.point, facing), kImpactEffectSeconds);
    }
    if (GameObject* original = bulletHole.get()) {
        e.Destroy(e.Instantiate(*original, hit.point, fromToRotation(kUp, hit.normal)), kBulletHoleSeconds);
    }
}

float Gun::reloadProgress() const {
    if (!isReloading) return 0.0f;
    const double length = static_cast<double>(reloadTime) - static_cast<double>(kReloadTail);
    if (!std::isfinite(length) || length <= 0.0) return 1.0f;
    const double done = (engine().time().time() - reloadStartedAt_) / length;
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

Routine Gun::Reload() {
    if (!isReloading) reloadStartedAt_ = engine().time().time();
    isReloading = true;
    if (Animator* a = animator.get()) a->SetBool(kReloadingBool, true);
    if (AudioSource* source = audiosource.get()) source->PlayOneShot(gunReloadClip);

    co_await Wait{reloadTime - kReloadTail};

    // Each routine refills when its own wait ends, even if the player fired meanwhile.
    currentAmmo = maxAmo;
    isReloading = false;
    if (Animator* a = animator.get()) a->SetBool(kReloadingBool, false);

    co_await Wait{kReloadTail};
}

void Gun::Alterado_Update() {
    if (!isReloading && currentAmmo <= 0) StartRoutine(Reload());
}

} // namespace zt
