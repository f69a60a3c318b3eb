#include "flow/UIManager.h"

#include <string>

#include "game/LevelRows.h"
#include "flow/GameManager.h"
#include "flow/OndeEstou.h"
#include "flow/SceneIndex.h"
#include "flow/SaveKeys.h"
#include "flow/ScoreManager.h"
#include "game/ObjectNames.h"
#include "platform/core/Engine.h"
#include "flow/Singleton.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zt {

namespace {
constexpr float kHideDelaySeconds = 0.001f;
constexpr float kSlideOutSeconds = 0.8f;

bool inLevel() {
    OndeEstou* router = OndeEstou::instance.get();
    return router && LevelRows::isLevel(router->fase);
}

template <class T>
T* findComponent(const Engine& engine, const char* name) {
    GameObject* o = engine.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

void show(Text* label, std::int32_t value) {
    if (label) label->text = std::to_string(value);
}

// Adds `handler` to a button of the new scene once: a press acts once.
template <class F>
void wireOnce(UIManager& owner, Button* button, Ref<Button>& wired, F handler) {
    if (!button || wired.get() == button) return;
    button->onClick.Subscribe(owner, handler);
    wired = button;
}

void setShown(Button* button, bool shown) {
    if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}
} // namespace

Ref<UIManager> UIManager::instance;

void UIManager::Describe(Fields<UIManager>& f) {
    f.method("PegaDados", &UIManager::PegaDados)
        .method("StartUI", &UIManager::StartUI)
        .method("LigaDesligaPainel", &UIManager::LigaDesligaPainel)
        .method("UpdateUI", &UIManager::UpdateUI)
        .method("Pause", &UIManager::Pause)
        .method("PauseReturn", &UIManager::PauseReturn)
        .method("PauseRestart", &UIManager::PauseRestart)
        .method("PauseMenu", &UIManager::PauseMenu);
}

void UIManager::Awake() {
    registered_ = claimSingleton(*this, instance);
    if (!registered_) return;

    // Here an absent flag means sound on (a fresh install before the options screen).
    if (AudioSystem* audio = engine().module<AudioSystem>()) {
        PrefStore* store = Prefs::of(engine());
        const bool off = store && store->HasKey(SaveKeys::kSound) && !store->GetBool(SaveKeys::kSound);
        audio->setListenerVolume(off ? 0.0f : 1.0f);
        audio->setListenerPaused(off);
    }

    engine().scenes().sceneLoaded.Subscribe(*this, [this](const Scene& cena, LoadSceneMode modo) {
        Carrega(cena, modo);
    });
    PegaDados();
}

void UIManager::Carrega(const Scene& /*cena*/, LoadSceneMode /*modo*/) { PegaDados(); }

void UIManager::PegaDados() {
    if (!inLevel()) return;
    // Finds active objects only: a level scene arrives with its panel and slider shown.
    const Engine& e = engine();
    goldUI = findComponent<Text>(e, ObjectNames::kGoldLabel);
    humanLeftUI = findComponent<Text>(e, ObjectNames::kHumansLeftLabel);
    zombieLeftUI = findComponent<Text>(e, ObjectNames::kZombiesLeftLabel);
    txtLevelUI = findComponent<Text>(e, ObjectNames::kLevelLabel);
    pausePanel = e.Find(ObjectNames::kPausePanel);
    pauseBtn = findComponent<Button>(e, ObjectNames::kPauseButton);
    pauseBtn_Return = findComponent<Button>(e, ObjectNames::kResumeButton);
    pauseBtn_Restart = findComponent<Button>(e, ObjectNames::kPauseRestartButton);
    pauseBtn_Menu = findComponent<Button>(e, ObjectNames::kPauseMenuButton);
    sliderBar = findComponent<Slider>(e, ObjectNames::kLoadingBar);

    // A button already wired keeps its one handler; a press must pause once.
    wireOnce(*this, pauseBtn.get(), wiredPause_, [this] { Pause(); });
    wireOnce(*this, pauseBtn_Return.get(), wiredReturn_, [this] { PauseReturn(); });
    wireOnce(*this, pauseBtn_Restart.get(), wiredRestart_, [this] { PauseRestart(); });
    wireOnce(*this, pauseBtn_Menu.get(), wiredMenu_, [this] { PauseMenu(); });
}

void UIManager::StartUI() { StartRoutine(tempo()); }

void UIManager::LigaDesligaPainel() { StartRoutine(tempo()); }

void UIManager::UpdateUI() {
    if (!inLevel()) return;
    const Engine& e = engine();
    goldUI = findComponent<Text>(e, ObjectNames::kGoldLabel);
    humanLeftUI = findComponent<Text>(e, ObjectNames::kHumansLeftLabel);
    zombieLeftUI = findComponent<Text>(e, ObjectNames::kZombiesLeftLabel);
    txtLevelUI = findComponent<Text>(e, ObjectNames::kLevelLabel);

    if (ScoreManager* score = ScoreManager::instance.get()) {
        show(goldUI.get(), score->m_gold);
        show(humanLeftUI.get(), score->m_humanLeft);
        show(zombieLeftUI.get(), score->m_zombiesLeft);
    }
    if (OndeEstou* router = OndeEstou::instance.get()) show(txtLevelUI.get(), router->fase);
}

void UIManager::Pause() {
    showWaysOut();
    if (GameObject* panel = pausePanel.get()) {
        if (Animator* animator = panel->GetComponent<Animator>()) animator->Play("Move_UI_Win");
        panel->SetActive(true);
    }
    engine().time().setTimeScale(0.0f);
}

void UIManager::PauseReturn() {
    if (GameObject* panel = pausePanel.get()) {
        if (Animator* animator = panel->GetComponent<Animator>()) animator->Play("Move_UI_Win_out");
    }
    engine().time().setTimeScale(1.0f);
    StartRoutine(EsperaPause(pausePanel));
}

void UIManager::Update() {
    // A level may be decided while its panel is up: its ways out go at once.
    if (registered_ && inLevel()) showWaysOut();
}

bool UIManager::levelDecided() const {
    const GameManager* game = GameManager::instance.get();
    return game && !game->jogoComecou;
}

void UIManager::showWaysOut() {
    const bool open = !levelDecided();
    setShown(pauseBtn_Restart.get(), open);
    setShown(pauseBtn_Menu.get(), open);
}

void UIManager::PauseRestart() {
    const std::int32_t level = engine().scenes().GetActiveScene().buildIndex;
    if (LevelRows::isLevel(level)) leaveLevel(level);
}

void UIManager::PauseMenu() { leaveLevel(SceneIndex::kMainMenu); }

void UIManager::leaveLevel(std::int32_t buildIndex) {
    if (!inLevel() || levelDecided()) return;
    // Time runs again before the load, so the next scene starts unpaused; the level is
    // simply left: no score update, no save, no ad.
    engine().time().setTimeScale(1.0f);
    engine().scenes().LoadScene(buildIndex);
}

void UIManager::hidePausePanel() {
    if (GameObject* panel = pausePanel.get()) panel->SetActive(false);
}

Routine UIManager::tempo() {
    co_await Wait{kHideDelaySeconds};
    hidePausePanel();
    if (Slider* slider = sliderBar.get()) slider->gameObject().SetActive(false);
}

// Game time: a pause pressed again before the slide-out ends holds this hide back.
// It hides the panel it slid out: a level left from the pause panel before then (restart,
// menu) takes that panel with it, and the next level's panel is not hidden under the player.
Routine UIManager::EsperaPause(Ref<GameObject> panel) {
    co_await Wait{kSlideOutSeconds};
    if (GameObject* p = panel.get()) p->SetActive(false);
}

} // namespace zt
