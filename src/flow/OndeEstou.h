#pragma once
#include <cstdint>

#include "game/LevelRow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class GameObject;

// The scene router: the one object that knows which scene runs. On every scene load it
// records the build index in `fase`, makes the level singletons' objects (display and game
// state) in a level, restarts the music, copies the shared scenery and places the level's
// zombies. It subscribes to the scene-loaded notification before anyone else, so `fase` is
// set before the game state's and the display's handlers read it.
class OndeEstou : public ComponentOf<OndeEstou> {
public:
    static void Describe(Fields<OndeEstou>& f);

    static Ref<OndeEstou> instance;

    // Build index of the scene running; 1 to 14 while a level is played. The level
    // selection writes it just before loading a level by name.
    std::int32_t fase = -1;
    Ref<GameObject> UIManagerGO;   // template carrying the UIManager
    Ref<GameObject> GameManagerGO; // template carrying the GameManager
    bool m_audio = false;          // the stored sound flag, as read before the first frame
    Ref<AudioSource> audioSource;  // the router object's own source, looked up at each load
    AudioClipRef musicamenu;
    AudioClipRef musicasuspense;
    Ref<GameObject> cenario1;      // scenery shared by the levels whose row says so (1 to 10)
    Ref<GameObject> zumbi1;
    Ref<GameObject> zumbi2;
    Ref<GameObject> zumbi3;
    Ref<GameObject> zumbi4;
    Ref<GameObject> zumbi5;
    Ref<GameObject> zumbi6;
    Ref<GameObject> zumbi7;
    Ref<GameObject> zumbi8;
    Ref<GameObject> zumbi9;

    // Scene-loaded handler: reads the active scene's build index, ignores its arguments.
    void VerificaFase(const Scene& cena, LoadSceneMode modo);

    void Awake() override;
    void Start() override;

    // The zombie template zumbi1..zumbi9 by number; null outside 1..9.
    Ref<GameObject>* zombieTemplate(int number);

private:
    const AudioClipRef& clipOf(LevelMusic music) const;
    void playMusic(const AudioClipRef& clip);
    void populate();

    bool registered_ = false;
};

} // namespace zt
