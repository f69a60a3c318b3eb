#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace zt {

template <class T>
class Fields;
class Slider;
class Text;
class Button;
class GameObject;

// The in-level display: gold, humans left, zombies left and the level number, and the
// pause panel with its pause and resume buttons. One registered instance survives every
// scene change and finds the display objects of each level scene again by name; outside
// the levels (1 to 14) it does nothing.
class UIManager : public ComponentOf<UIManager> {
public:
    static void Describe(Fields<UIManager>& f);

    static Ref<UIManager> instance;

    // Objects of the level scene running now, found by PegaDados() (active objects only).
    Ref<Slider> sliderBar;     // "LoadingBarSlider", may be absent
    Ref<Text> goldUI;          // "goldUI"
    Ref<Text> humanLeftUI;     // "humanLeftUI"
    Ref<Text> zombieLeftUI;    // "zombieLeftUI"
    Ref<Text> txtLevelUI;      // "txt_Level"
    Ref<GameObject> pausePanel; // "PausePanel", with an Animator: "Move_UI_Win", "Move_UI_Win_out"
    Ref<Button> pauseBtn;        // "PauseButton"
    Ref<Button> pauseBtn_Return; // "BtnPauseReturn"

    // Scene-loaded handler; both arguments are ignored.
    void Carrega(const Scene& cena, LoadSceneMode modo);
    // Finds the display objects of the current scene and wires the two pause buttons.
    void PegaDados();
    // Hides the pause panel (and the loading bar) 0.001 s later.
    void StartUI();
    void LigaDesligaPainel();
    // Shows the four numbers, looking the labels up again by name.
    void UpdateUI();
    void Pause();
    void PauseReturn();

    void Awake() override;

private:
    Routine tempo();
    Routine EsperaPause();
    void hidePausePanel();

    bool registered_ = false;
    // The buttons already wired, so a scene's buttons never get the handlers twice.
    Ref<Button> wiredPause_;
    Ref<Button> wiredReturn_;
};

} // namespace zt
