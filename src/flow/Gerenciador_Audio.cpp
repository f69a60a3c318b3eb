/*
 * Plays requested clips through one source, with the first object to wake reachable through inst.
 */
#include "flow/Gerenciador_Audio.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"

namespace zt {

Ref<Gerenciador_Audio> Gerenciador_Audio::inst;

void Gerenciador_Audio::Describe(Fields<Gerenciador_Audio>& f) {
    f.field("sons", &Gerenciador_Audio::sons).method("PlayAudio", &Gerenciador_Audio::PlayAudio);
}

void Gerenciador_Audio::Awake() {
    // Not kept across scenes: the registration ends with this scene's object.
    if (!inst) {
        inst = this;
        return;
    }
    // A later object removes its whole game object, not just this component.
    if (inst.get() != this) engine().Destroy(gameObject());
}

void Gerenciador_Audio::PlayAudio(const AudioClipRef& ClipAudio) {
    AudioSource* source = sons.get();
    // Without a source the request is dropped.
    if (!source) return;
    source->clip = ClipAudio;
    source->Play();
}

} // namespace zt
