#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T> class Fields;
class AudioSource;
class ParticleSystem;

// A plain explosive barrel: its blast pushes every rigid body in reach and keeps no score.
// Nothing in the game calls ExplodeBarril; a scene binds it to whatever sets the barrel off.
class Barril : public ComponentOf<Barril> {
public:
    static void Describe(Fields<Barril>& f);

    Ref<AudioSource> audiosource;
    Ref<ParticleSystem> explosao;
    AudioClipRef somExplosao;
    float explosionPower = 250.0f;
    float radius = 18.0f;
    float upforce = 1.0f;

    void ExplodeBarril();
};

} // namespace zt
