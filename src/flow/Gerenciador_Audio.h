#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;

// A single audio player that scene controls ask to play a clip. It does not survive scene
// changes: its registration lasts as long as its object.
class Gerenciador_Audio : public ComponentOf<Gerenciador_Audio> {
public:
    static void Describe(Fields<Gerenciador_Audio>& f);

    static Ref<Gerenciador_Audio> inst;

    Ref<AudioSource> sons;

    // Makes ClipAudio the clip of `sons` and plays it from its start, replacing what played.
    void PlayAudio(const AudioClipRef& ClipAudio);

    void Awake() override;
};

} // namespace zt
