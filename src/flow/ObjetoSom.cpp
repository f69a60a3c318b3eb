#include "flow/ObjetoSom.h"

#include "flow/LevelTable.h"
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
    if (fase == 0) source->clip = musicamenu;
    // The scene's own clip starts first; a level or menu index then replaces it.
    source->Play();
    // Level 11 gets the level music like its neighbours, as in the router.
    if (LevelTable::isLevel(fase)) play(musicasuspense);
    else if (fase >= 15) play(musicamenu);
}

} // namespace zt
