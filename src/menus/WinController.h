#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;

// The win screen: plays its jingle, then offers the same level again, the next level, the
// main menu or the level selection. Its buttons make no click sound.
class WinController : public ComponentOf<WinController> {
public:
    static void Describe(Fields<WinController>& f);

    Ref<AudioSource> audioSource; // the object's own source, taken before the first frame
    AudioClipRef musicaVitoria;
    std::int32_t faseAnterior = 0; // the level play-again loaded from the store
    std::int32_t faseProxima = 0;  // the level next-level loaded from the store

    // The level last played; level 1 when none is stored (or it names no scene).
    void JogarNovamente();
    // The level after the last one played (after level 14 that is the level selection);
    // level 1 when none is stored (or it names no scene).
    void ProximaFase();
    void MainMenu();
    void LevelsMenu();

    void Start() override;
};

} // namespace zt
