/*
 * Picks the scene's music once, in Start(), from the active build index, and plays it on the
 * referenced source; with no source, only `fase` is set.
 */
#include "flow/ObjetoSom.h"

#include "flow/SceneIndex.h"
#include "game/LevelRows.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"

namespace zt {

void ObjetoSom::Describe(Fields<ObjetoSom>& f) {
    f.field("audioSource", &ObjetoSom::audioSource)
        .field("musicamenu", &ObjetoSom::musicamenu)
        .field("musicasuspense", &ObjetoSom::musicasuspense)
        .field("fase", &ObjetoSom::fase);
}

void ObjetoSom::play(const AudioClipRef& clip) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void ObjetoSom::Start() {
    fase = engine().scenes().GetActiveScene().buildIndex;
    AudioSource* source = audioSource.get();
    if (!source) return;
    // Returns before the general Play() below, so the scene's own clip is not started first here.
    if (fase == SceneIndex::kMainMenu) {
        source->clip = musicamenu;
        source->Play();
        return;
    }
    // The scene's own clip starts first; a level or menu index then replaces it, by the
    // router's rule.
    source->Play();
    // An empty result leaves the scene's own clip playing; a value other than Suspense gets the
    // menu clip.
    if (const std::optional<LevelMusic> music = LevelRows::musicOf(fase)) {
        play(*music == LevelMusic::Suspense ? musicasuspense : musicamenu);
    }
}

} // namespace zt
