#include "flow/OndeEstou.h"

#include "flow/SaveKeys.h"
#include "game/LevelRows.h"
#include "platform/core/Engine.h"
#include "flow/Singleton.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"
#include "platform/store/Prefs.h"

namespace zt {

Ref<OndeEstou> OndeEstou::instance;

void OndeEstou::Describe(Fields<OndeEstou>& f) {
    f.field("UIManagerGO", &OndeEstou::UIManagerGO)
        .field("GameManagerGO", &OndeEstou::GameManagerGO)
        .field("musicamenu", &OndeEstou::musicamenu)
        .field("musicasuspense", &OndeEstou::musicasuspense)
        .field("cenario1", &OndeEstou::cenario1)
        .field("zumbi1", &OndeEstou::zumbi1)
        .field("zumbi2", &OndeEstou::zumbi2)
        .field("zumbi3", &OndeEstou::zumbi3)
        .field("zumbi4", &OndeEstou::zumbi4)
        .field("zumbi5", &OndeEstou::zumbi5)
        .field("zumbi6", &OndeEstou::zumbi6)
        .field("zumbi7", &OndeEstou::zumbi7)
        .field("zumbi8", &OndeEstou::zumbi8)
        .field("zumbi9", &OndeEstou::zumbi9);
}

void OndeEstou::Awake() {
    registered_ = claimSingleton(*this, instance);
    if (!registered_) return;
    // The router must be the first subscriber: the game state's and the display's handlers
    // read `fase` after this one has set it.
    engine().scenes().sceneLoaded.Subscribe(*this, [this](const Scene& cena, LoadSceneMode modo) {
        VerificaFase(cena, modo);
    });
}

void OndeEstou::Start() {
    if (!registered_) return;
    fase = engine().scenes().GetActiveScene().buildIndex;
    audioSource = gameObject().GetComponent<AudioSource>();

    PrefStore* store = Prefs::of(engine());
    m_audio = store && store->GetBool(SaveKeys::kSound);

    // Made only here: the options screen later changes the listener, never this mute, so
    // the router's music keeps this launch's setting for the whole run.
    if (AudioSystem* audio = engine().module<AudioSystem>()) {
        audio->setListenerVolume(m_audio ? 1.0f : 0.0f);
        audio->setListenerPaused(!m_audio);
    }
    if (AudioSource* source = audioSource.get()) source->mute = !m_audio;
}

void OndeEstou::VerificaFase(const Scene& /*cena*/, LoadSceneMode /*modo*/) {
    fase = engine().scenes().GetActiveScene().buildIndex;

    if (LevelRows::isLevel(fase)) {
        // The singletons on these copies register themselves as they are made (the first
        // time) or destroy their own object (every later time).
        if (GameObject* ui = UIManagerGO.get()) engine().Instantiate(*ui);
        if (GameObject* game = GameManagerGO.get()) engine().Instantiate(*game);
    }

    audioSource = gameObject().GetComponent<AudioSource>();
    // Level 11 gets the level music like its neighbours: every level plays its row's music.
    if (const std::optional<LevelMusic> music = LevelRows::musicOf(fase)) playMusic(clipOf(*music));

    const LevelRow* row = LevelRows::row(fase);
    if (!row) return;
    if (row->scenery) {
        if (GameObject* scenery = cenario1.get()) engine().Instantiate(*scenery);
    }
    populate();
}

const AudioClipRef& OndeEstou::clipOf(LevelMusic music) const {
    return music == LevelMusic::Suspense ? musicasuspense : musicamenu;
}

void OndeEstou::playMusic(const AudioClipRef& clip) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void OndeEstou::populate() {
    const LevelRow* row = LevelRows::row(fase);
    if (!row) return;
    for (int n = 1; n <= row->zombiesPlaced; ++n) {
        Ref<GameObject>* slot = zombieTemplate(n);
        GameObject* original = slot ? slot->get() : nullptr;
        if (!original) continue; // a template left empty in the scene places nothing
        engine().Instantiate(*original, LevelRows::spawnPoint(n), identityRotation());
    }
}

Ref<GameObject>* OndeEstou::zombieTemplate(int number) {
    switch (number) {
    case 1: return &zumbi1;
    case 2: return &zumbi2;
    case 3: return &zumbi3;
    case 4: return &zumbi4;
    case 5: return &zumbi5;
    case 6: return &zumbi6;
    case 7: return &zumbi7;
    case 8: return &zumbi8;
    case 9: return &zumbi9;
    default: return nullptr;
    }
}

} // namespace zt
