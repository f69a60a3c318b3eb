/*
 * Plays the lose jingle once when the screen starts and turns its buttons into scene loads. Replay
 * asks lastPlayedTarget for the stored level with offset 0; the other two go to fixed scenes.
 */
#include "menus/LoseController.h"

#include "menus/MenuSupport.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"

namespace zt {

void LoseController::Describe(Fields<LoseController>& f) {
    f.field("musicaPerdeu", &LoseController::musicaPerdeu)
        .method("JogarNovamente", &LoseController::JogarNovamente)
        .method("MainMenu", &LoseController::MainMenu)
        .method("LevelsMenu", &LoseController::LevelsMenu);
}

void LoseController::Start() {
    audioSource = gameObject().GetComponent<AudioSource>();
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(musicaPerdeu);
}

void LoseController::JogarNovamente() {
    const LevelTarget target = lastPlayedTarget(engine(), 0);
    // Recorded only when the index came from the store; on the fallback to level 1 the field keeps
    // its earlier value.
    if (target.fromStore) faseAnterior = target.buildIndex;
    engine().scenes().LoadScene(target.buildIndex);
}

void LoseController::MainMenu() { engine().scenes().LoadScene(MenuScenes::kMainMenu); }

void LoseController::LevelsMenu() { engine().scenes().LoadScene(MenuScenes::kLevelSelection); }

} // namespace zt
