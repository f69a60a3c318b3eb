#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/WeaponRows.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T> class Fields;
class Animator;
class AudioSource;
class Camera;
class GameObject;
class ParticleSystem;
struct RaycastHit;

// A weapon the player holds: one per weapon object under the weapon holder, the object
// named and tagged with its weapon key. Its numbers come from its row of the weapon table
// (WeaponRows) by that tag; a weapon whose tag has no row keeps 0 rays and an empty
// magazine, so it never fires (a scene file with one is refused when it loads).
//
// Each press of fire (Shoot) sends `firerate` rays from the player's view. What a ray meets
// is judged by the hit collider's tag: "Fixo" scenery takes an impact effect and a bullet
// hole and ends the press; zombies, heads, humans and vans hand the weapon's running total
// (`danototal`, not `damage`) to their Target; barrels explode; a human hit costs the level.
// The magazine is only tested at the start of a press, so a press may take it below 0. An
// empty weapon reloads only when fire is pressed, and every such press starts one more
// reload routine; the routines run on this object and stop if it is deactivated.
// A press that fires asks the device for one short vibration, however many rays follow.
class Gun : public ComponentOf<Gun> {
public:
    static constexpr int kShotVibrationMs = 35;

    static void Describe(Fields<Gun>& f);

    // Every weapon reloads with this sound.
    static constexpr const char* kReloadClip = "pistol_reload";
    // The reload's last part, after the magazine is full.
    static constexpr float kReloadTail = content::kReloadTailSeconds;

    // Running damage total since the first frame: every ray that hits anything but "Fixo"
    // adds `damage`. Never reset afterwards.
    float danototal = 0.0f;
    float maxRayDistance = 2040.0f;
    // From the weapon table; kept with the weapon, firing does not read it.
    float impactForce = 0.2f;
    Ref<GameObject> impactEffect; // template copied at a "Fixo" hit, gone after 2 s
    Ref<GameObject> bulletHole;   // template copied at a "Fixo" hit, gone after 5 s
    Ref<AudioSource> audiosource;
    // Loaded by name on creation; an unknown name leaves the clip empty (plays nothing).
    // The five shot clips are those of the five weapons' rows, whichever weapon this is.
    AudioClipRef gunReloadClip;
    AudioClipRef gunShotClip;
    AudioClipRef shotgunClip;
    AudioClipRef akClip;
    AudioClipRef m4Clip;
    AudioClipRef sniperClip;
    Ref<Animator> animator; // bool parameter "reloading"
    // The player's view; rays start at its position. Empty: the running game's main camera.
    Ref<Camera> mainCamera;
    float reloadTime = 1.0f;
    Ref<ParticleSystem> muzzleFlash; // played for every ray
    // -1 until the first frame fills the magazine; may go below 0 during a press.
    std::int32_t currentAmmo = -1;
    float damage = 0.0f;
    std::int32_t firerate = 0; // rays per press
    std::int32_t maxAmo = 0;
    bool isReloading = false;
    std::string vTag; // tag of the collider the last ray hit

    // The fire action: one call per press of the fire control.
    void Shoot();
    // How far the reload under way is towards a full magazine: 0 as it begins, 1 once the
    // magazine is full; 0 while none is under way. Reloads started during one run with it.
    float reloadProgress() const;

    void Awake() override;
    void Start() override;

private:
    Routine Reload();
    // Reloads an empty weapon that is not reloading. Nothing calls it: a weapon never
    // reloads by itself, only when fire is pressed on an empty magazine.
    void Alterado_Update();

    const AudioClipRef* shotClip() const;
    // The shot clip of every row of the weapon table, loaded on creation.
    std::array<AudioClipRef, WeaponRows::kCount> rowClips_;
    Camera* viewCamera() const;
    // One ray of a press; false when the press must end (a "Fixo" hit).
    bool fireRay(Camera* view);
    void markFixo(const RaycastHit& hit);

    double reloadStartedAt_ = 0.0; // scaled seconds, when the reload under way began
};

} // namespace zt
