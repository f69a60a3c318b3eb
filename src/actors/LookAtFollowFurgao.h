#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class Collider;
class GameObject;
class NavAgent;
class ParticleSystem;
class Transform;
struct Collision;

// A rescue van. It drives straight ahead at its agent's speed every physics step and turns
// to the next waypoint of its eight-point loop ("Ponto1" ... "Ponto8", then "Ponto1") when
// it enters a waypoint's trigger; every trigger contact of a moving van also nudges it
// forward by vSpeed x dt. The first zombie to touch it stops it for good and destroys it
// once: three humans fewer, blood, its sound, untagged at once, removed 3 s later.
// A van stays on its wheels: it turns about the vertical only, and whatever tipped it (a
// kerb under a body that physics moves) is undone at its next physics step, its heading
// kept.
class LookAtFollowFurgao : public ComponentOf<LookAtFollowFurgao> {
public:
    static void Describe(Fields<LookAtFollowFurgao>& f);

    float vSpeed = 6.0f; // length factor of the contact nudge; 0 once a zombie touched the van
    Ref<ParticleSystem> bloodSplater;
    Ref<AudioSource> audiosource; // the van's own, taken before the first frame
    AudioClipRef furgaoClip;
    // The waypoints, found by the names "Ponto1" ... "Ponto8" before the first frame.
    Ref<GameObject> alvo1, alvo2, alvo3, alvo4, alvo5, alvo6, alvo7, alvo8;
    // Found by the name "Globo" before the first frame (which finds active objects only);
    // when the look-up finds nothing, the object the scene set is kept, so an inactive
    // "Globo" can still be switched on by a "taxi_amarelo" contact.
    Ref<GameObject> globo;
    Ref<NavAgent> _navAgent; // its speed is the van's driving speed
    bool m_furgaoVivo = true;

    // Sets `t` upright (its up axis along world up), keeping its heading; false, and `t`
    // untouched, when it already stands upright.
    static bool keepUpright(Transform& t);

    // Destroys the van, once: the second and later calls do nothing.
    void TakeDamage();

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void struck();
};

} // namespace zt
