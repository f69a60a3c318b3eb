#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T> class Fields;
class Animator;
class AudioSource;
class Canvas;
class Collider;
class Image;
class ParticleSystem;
struct Collision;

// What the player's shots can hurt: one class for zombies, humans and barrels, its part
// chosen by the tag of the object carrying it ("Zombie", "Human", "barril").
//
// Hits come from the weapon with its running damage total and the tag of the collider hit:
// "ZombieHead" kills a zombie outright (its animator keeps running), "Zombie" kills at 0
// health or less (the animator stops, so the body keeps its pose), "Human" kills a human,
// "Furgao" only lowers health. A death counts in the score keeper, pays 1 gold per zombie
// and 10 more for the one that leaves none, untags the carrier (and the hit colliders below
// it), removes the object 10 s later and asks the score keeper to decide the level.
// A human dies of its first contact with a zombie. A barrel's blast pushes every body in
// reach and removes at most one zombie, paying no bonus and deciding nothing.
// A human's death, by a shot or a zombie, asks the device for a long vibration.
class Target : public ComponentOf<Target> {
public:
    static constexpr int kHumanDeathVibrationMs = 400;

    static void Describe(Fields<Target>& f);

    float health = 0.0f;  // a full bar is 100
    bool vivo = false;    // alive; set on creation
    Ref<Image> healthBar; // fill = health / 100
    Ref<Canvas> gameCanvas;
    Ref<ParticleSystem> bloodSplater;
    Ref<AudioSource> audiosource; // a "Zombie" carrier takes its own object's source
    AudioClipRef gritoZombieClip;
    AudioClipRef headShotClip;
    AudioClipRef somExplosao;
    Ref<ParticleSystem> explosao;
    // A barrel's blast; fixed, not set by scenes.
    float explosionPower = 250.0f;
    float radius = 6.0f;
    float upforce = 1.0f;
    // Triggers "isWalking", "LevouTiro", "Attack", "isDie".
    Ref<Animator> myAnimator;
    bool m_blood = false; // the stored blood flag, when there is one

    // `amount` is the weapon's running total; `tipo` the tag of the collider hit.
    void TakeDamage(float amount, const std::string& tipo);
    // The blast of a barrel that a shot hit.
    void ExplodeBarril();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // `headShot`: a zombie killed outright by a hit on its head (counted in the tally).
    void Morreu(const std::string& tipo, bool headShot = false);
    void untagCarrier(const std::string& tipo);
    void trigger(const char* name);
    void scream();
};

} // namespace zt
