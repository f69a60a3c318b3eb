#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;

// The lose screen: plays its jingle, then offers the same level again, the main menu or
// the level selection. Its buttons make no click sound.
class LoseController : public ComponentOf<LoseController> {
public:
    static void Describe(Fields<LoseController>& f);

    Ref<AudioSource> audioSource; // the object's own source, taken before the first frame
    AudioClipRef musicaPerdeu;
    std::int32_t faseAnterior = 0; // the level play-again loaded from the store

    // The level last played; level 1 when none is stored (or it names no scene).
    void JogarNovamente();
    void MainMenu();
    void LevelsMenu();

    void Start() override;
};

} // namespace zt
