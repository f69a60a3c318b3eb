#include "flow/GameManager.h"

#include "ads/VideoAds.h"
#include "flow/OndeEstou.h"
#include "flow/SceneIndex.h"
#include "flow/UIManager.h"
#include "platform/ads/AdIdentifiers.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "flow/Singleton.h"
#include "platform/data/Fields.h"

namespace zt {

namespace {
using SceneIndex::kLoseScreen;
using SceneIndex::kWinScreen;
constexpr float kEndDelaySeconds = 2.0f;

// The scenes that are not levels as far as starting a game goes.
bool startsNoGame(std::int32_t scene) {
    return scene == SceneIndex::kMainMenu || (scene >= SceneIndex::kLevelSelection && scene <= SceneIndex::kLoseScreen);
}
} // namespace

Ref<GameManager> GameManager::instance;

void GameManager::Describe(Fields<GameManager>& f) {
    f.field("jogoComecou", &GameManager::jogoComecou)
        .method("StartGame", &GameManager::StartGame)
        .method("WinGame", &GameManager::WinGame)
        .method("LoseGame", &GameManager::LoseGame);
}

void GameManager::Awake() {
    registered_ = claimSingleton(*this, instance);
    if (!registered_) return;

    if (Application* app = engine().module<Application>()) app->sleepTimeout = Application::kNeverSleep;

    // Loaded once for the whole run: once shown, no end of a level shows another.
    if (AdProviders* ads = engine().module<AdProviders>()) {
        interstitial = ads->network().CreateInterstitial(AdIdentifiers{}.interstitialUnitId);
        interstitial->Load(AdRequest::Default());
    }

    // Subscribed after the router, so `fase` is already the new scene's when this runs.
    engine().scenes().sceneLoaded.Subscribe(*this, [this](const Scene& cena, LoadSceneMode modo) {
        Carrega(cena, modo);
    });
}

void GameManager::Start() {
    if (!registered_) return;
    // Made while the first level's load was being announced, this missed that
    // announcement: the first level of the run starts here.
    StartGame();
    StartRoutine(RedrawEveryFrame());
}

// The display is redrawn once every frame after the frame's updates, so a shot, a kill or
// a van's loss shows in the frame it happened. Redrawn among the updates instead, the
// display would come before the objects made after this one (every level after the
// first of a run, with its guns and targets) and show their changes a frame late.
Routine GameManager::RedrawEveryFrame() {
    for (;;) {
        if (isActiveAndEnabled()) {
            if (UIManager* display = UIManager::instance.get()) display->UpdateUI();
        }
        co_await NextFrame{};
    }
}

void GameManager::Carrega(const Scene& /*cena*/, LoadSceneMode /*modo*/) {
    OndeEstou* router = OndeEstou::instance.get();
    if (!router) return;
    if (!startsNoGame(router->fase)) StartGame();
}

void GameManager::StartGame() {
    for (const RoutineId id : endWaits_) StopRoutine(id);
    endWaits_.clear();
    jogoComecou = true;
    if (UIManager* display = UIManager::instance.get()) display->StartUI();
}

void GameManager::WinGame() {
    jogoComecou = false;
    showInterstitial();
    if (VideoAds* videos = VideoAds::instance.get()) videos->ShowAds();
    endWaits_.push_back(StartRoutine(TempoWin()));
}

void GameManager::LoseGame() {
    jogoComecou = false;
    showInterstitial();
    endWaits_.push_back(StartRoutine(TempoLose()));
}

void GameManager::showInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

// Both waits are in game time, so a pause holds the end screen back by its length. The
// routines run on this object, which outlives the scene change they cause.
Routine GameManager::TempoWin() {
    co_await Wait{kEndDelaySeconds};
    engine().scenes().LoadScene(kWinScreen);
}

Routine GameManager::TempoLose() {
    co_await Wait{kEndDelaySeconds};
    engine().scenes().LoadScene(kLoseScreen);
}

} // namespace zt
