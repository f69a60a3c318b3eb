#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace zt {

template <class T>
class Fields;
class InterstitialAd;

// The game state: starts each level, has the display redrawn every frame (after the
// frame's updates), and ends a level when the score keeper decides it: the ads due, then
// the win (19) or lose (20) screen 2 seconds of game time later. One registered instance survives every scene change.
class GameManager : public ComponentOf<GameManager> {
public:
    static void Describe(Fields<GameManager>& f);

    static Ref<GameManager> instance;

    // A level is in play: set at level start, cleared when it is won or lost.
    bool jogoComecou = false;
    // Loaded once per run on creation; shown at most once (nothing reloads it).
    std::shared_ptr<InterstitialAd> interstitial;

    void StartGame();
    void WinGame();
    void LoseGame();
    // Scene-loaded handler: starts a level unless the scene is 0 or 15 to 20.
    void Carrega(const Scene& cena, LoadSceneMode modo);

    void Awake() override;
    void Start() override;

private:
    Routine RedrawEveryFrame();
    Routine TempoWin();
    Routine TempoLose();
    void showInterstitial();

    bool registered_ = false;
    // The end screens' waits still running: a level that starts cancels them, so an end
    // decided late in the last level never lands on top of the next one.
    std::vector<RoutineId> endWaits_;
};

} // namespace zt
