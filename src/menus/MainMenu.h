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
// shop, the options, the game's store page, or quit. Where the application has nothing to
// quit to (a browser page), the Quit button goes at the start and the buttons below it in
// its column move up into its place.
class MainMenu : public ComponentOf<MainMenu> {
public:
    static void Describe(Fields<MainMenu>& f);

    MainMenu();

    Ref<GameObject> helpPanel;    // opened and closed by the scene's own bindings
    Ref<AudioSource> audioSource; // plays the click; the object's own source when left empty
    AudioClipRef audioClick;
    Ref<Text> loadingText;        // shows "Loading..." once play is pressed
    Ref<GameObject> quitButton;   // hidden where there is nothing to quit to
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

private:
    void withdrawQuit(GameObject& button);
};

} // namespace zt
