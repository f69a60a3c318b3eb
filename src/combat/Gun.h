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

    // What the player is shown of the shots; firing never reads these. Times are unscaled
    // seconds (Time::unscaledTime), so the display keeps its own pace during a pause.
    enum class HitMark : std::uint8_t { None, Body, Head };
    std::uint32_t shotsFired = 0; // presses that fired
    double lastShotTime = -1.0;
    // Presses whose rays met a zombie (its body or its head) or a barrel, and the mark the
    // last of them earned: Head when any of its rays met a head. Scenery, vans and humans
    // earn none.
    std::uint32_t hitsMarked = 0;
    HitMark lastHitMark = HitMark::None;
    double lastHitTime = -1.0;
    // The cartridges the player is shown: the magazine, 0 while a press has taken it below
    // 0, and full before the weapon's first frame fills it.
    std::int32_t roundsShown() const;
    // Share of the reload's wait until the magazine is full, 0 to 1; 0 when not reloading.
    // A press during a reload that is still due leaves it running, so this follows the
    // reload that refills next.
    float reloadProgress() const;

    // The fire action: one call per press of the fire control.
    void Shoot();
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
    double reloadFrom_ = 0.0; // scaled time the reload that refills next began
    bool filled_ = false;     // the first frame has filled the magazine
    Camera* viewCamera() const;
    // One ray of a press; false when the press must end (a "Fixo" hit).
    bool fireRay(Camera* view, HitMark& mark);
    void markFixo(const RaycastHit& hit);
};

} // namespace zt
