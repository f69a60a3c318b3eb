#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class GameObject;
class Text;

// The main menu's controller: its operations are the handlers the scene binds to its
// buttons. Play always starts level 1; the other buttons open the level selection, the
// shop, the options, the game's store page, or quit.
class MainMenu : public ComponentOf<MainMenu> {
public:
    static void Describe(Fields<MainMenu>& f);

    MainMenu();

    Ref<GameObject> helpPanel;    // opened and closed by the scene's own bindings
    Ref<AudioSource> audioSource; // plays the click; the object's own source when left empty
    AudioClipRef audioClick;
    Ref<Text> loadingText;        // shows "Loading..." once play is pressed
    std::string ANDROID_RATE_URL; // the game's page in the phone's app store

    void PlayGame();
    void Levels();
    void Shop();
    void OptionsMenu();
    void RateThisGame();
    void Click();
    void Back();
    void QuitGame();

    void Start() override;
};

} // namespace zt
