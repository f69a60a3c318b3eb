#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;

// A scene's own music object: menu music outside the levels, suspense music in them,
// chosen by the active scene's build index before the first frame.
class ObjetoSom : public ComponentOf<ObjetoSom> {
public:
    static void Describe(Fields<ObjetoSom>& f);

    Ref<AudioSource> audioSource;
    AudioClipRef musicamenu;
    AudioClipRef musicasuspense;
    std::int32_t fase = 0; // the active scene's build index, written before the first frame

    void Start() override;

private:
    void play(const AudioClipRef& clip);
};

} // namespace zt
