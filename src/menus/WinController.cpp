/*
 * Plays the win jingle once at start through the audio source found on the same object, and turns
 * each button into a scene load. The two level buttons share lastPlayedTarget and differ in the
 * number passed, 0 for the same level and 1 for the next.
 */
#include "menus/WinController.h"

#include "menus/MenuSupport.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"

namespace zt {

void WinController::Describe(Fields<WinController>& f) {
    f.field("musicaVitoria", &WinController::musicaVitoria)
        .method("JogarNovamente", &WinController::JogarNovamente)
        .method("ProximaFase", &WinController::ProximaFase)
        .method("MainMenu", &WinController::MainMenu)
        .method("LevelsMenu", &WinController::LevelsMenu);
}

void WinController::Start() {
    audioSource = gameObject().GetComponent<AudioSource>();
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(musicaVitoria);
}

void WinController::JogarNovamente() {
    const LevelTarget target = lastPlayedTarget(engine(), 0);
    // The field changes only when the target came from the store; on the fallback it keeps its
    // earlier value while the scene loads all the same.
    if (target.fromStore) faseAnterior = target.buildIndex;
    engine().scenes().LoadScene(target.buildIndex);
}

void WinController::ProximaFase() {
    const LevelTarget target = lastPlayedTarget(engine(), 1);
    if (target.fromStore) faseProxima = target.buildIndex;
    engine().scenes().LoadScene(target.buildIndex);
}

void WinController::MainMenu() { engine().scenes().LoadScene(MenuScenes::kMainMenu); }

void WinController::LevelsMenu() { engine().scenes().LoadScene(MenuScenes::kLevelSelection); }

} // namespace zt
