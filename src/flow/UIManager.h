#pragma once
#include <cstdint>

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
// pause panel with its pause and resume buttons and the two ways out of a level in play:
// restart it, or go to the main menu. One registered instance survives every scene change
// and finds the display objects of each level scene again by name; outside the levels
// (1 to 14) it does nothing.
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
    Ref<Button> pauseBtn_Restart; // "PauseRestartButton"
    Ref<Button> pauseBtn_Menu;    // "PauseMenuButton"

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
    // The level left from the pause panel, neither won nor lost: time runs again and the
    // same level loads afresh (PauseRestart) or the main menu does (PauseMenu). Nothing is
    // saved, no ad is asked for and no end screen follows. Once the level is decided
    // (its end screen on its way) both buttons are hidden and these do nothing.
    void PauseRestart();
    void PauseMenu();

    void Awake() override;
    void Update() override;

private:
    Routine tempo();
    Routine EsperaPause(Ref<GameObject> panel);
    void hidePausePanel();
    // The level in play has been won or lost: the game state has ended it.
    bool levelDecided() const;
    // Shows the two ways out while the level is in play, hides them once it is decided.
    void showWaysOut();
    void leaveLevel(std::int32_t buildIndex);

    bool registered_ = false;
    // The buttons already wired, so a scene's buttons never get the handlers twice.
    Ref<Button> wiredPause_;
    Ref<Button> wiredReturn_;
    Ref<Button> wiredRestart_;
    Ref<Button> wiredMenu_;
};

} // namespace zt
