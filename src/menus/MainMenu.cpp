/*
 * Turns presses on the main menu's buttons into scene loads or calls to the application. The
 * handlers play the click before they load or call, and a missing audio source silences the click
 * without stopping the action. Start settles what they rely on: it fills in the audio source and
 * takes the quit button away where quitting is not offered. What a press leaves behind for other
 * screens is the last-level key that PlayGame stores.
 */
#include "menus/MainMenu.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "flow/SaveKeys.h"
#include "menus/MenuSettings.h"
#include "menus/MenuSupport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace zt {

void MainMenu::Describe(Fields<MainMenu>& f) {
    f.field("helpPanel", &MainMenu::helpPanel)
        .field("audioSource", &MainMenu::audioSource)
        .field("audioClick", &MainMenu::audioClick)
        .field("loadingText", &MainMenu::loadingText)
        .field("quitButton", &MainMenu::quitButton)
        .method("PlayGame", &MainMenu::PlayGame)
        .method("Levels", &MainMenu::Levels)
        .method("Shop", &MainMenu::Shop)
        .method("OptionsMenu", &MainMenu::OptionsMenu)
        .method("RateThisGame", &MainMenu::RateThisGame)
        .method("Click", &MainMenu::Click)
        .method("Back", &MainMenu::Back)
        .method("QuitGame", &MainMenu::QuitGame);
}

MainMenu::MainMenu() : ANDROID_RATE_URL(MenuSettings{}.storePageUrl()) {}

void MainMenu::Start() {
    // A source assigned in the scene wins; the object's own is only the fallback.
    if (!audioSource) audioSource = gameObject().GetComponent<AudioSource>();
    const Application* app = engine().module<Application>();
    // Without an Application module there is no answer on quitting, so the button stays.
    if (GameObject* quit = quitButton.get(); quit && app && !app->quitOffered) withdrawQuit(*quit);
}

void MainMenu::withdrawQuit(GameObject& button) {
    // Hidden before the layout checks, so the button goes even when it has no layout or parent and
    // the column cannot be closed up.
    button.SetActive(false);
    const RectLayout* gone = button.GetComponent<RectLayout>();
    const Transform* parent = button.transform().parent();
    if (!gone || !parent) return;
    // The column's buttons share the quit button's anchors and x; each one below it takes
    // the place of the one above.
    std::vector<RectLayout*> below;
    for (const Transform* child : parent->children()) {
        RectLayout* r = child->gameObject().GetComponent<RectLayout>();
        // Inactive siblings are skipped, or a hidden button would be given a place and leave a
        // visible gap.
        if (!r || r == gone || !child->gameObject().activeSelf()) continue;
        if (r->anchorMin == gone->anchorMin && r->anchorMax == gone->anchorMax && r->position.x == gone->position.x &&
            r->position.y > gone->position.y)
            below.push_back(r);
    }
    // The shift below hands places on from one button to the next, so it needs them from top to
    // bottom; the order of the children need not match.
    std::sort(below.begin(), below.end(),
              [](const RectLayout* a, const RectLayout* b) { return a->position.y < b->position.y; });
    // `free` is the place last vacated. With quit at y 300 and buttons at 360 and 420, the first
    // takes 300 and frees 360, then the second takes 360. Uneven gaps work too, as existing places
    // are reused and no spacing is computed.
    float free = gone->position.y;
    for (RectLayout* r : below)
        free = std::exchange(r->position.y, free);
}

// Stores the first level as the last played before loading it, so that the lose screen's
// play-again finds this level and not one left from an earlier game.
void MainMenu::PlayGame() {
    if (Text* text = loadingText.get()) text->text = "Loading...";
    // No save of its own: the first score update of the level makes it durable.
    if (PrefStore* store = Prefs::of(engine())) store->SetInt(SaveKeys::kLastLevel, MenuScenes::kFirstLevel);
    playClick(audioSource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kFirstLevel);
}

void MainMenu::Levels() {
    playClick(audioSource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kLevelSelection);
}

void MainMenu::Shop() {
    playClick(audioSource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kShop);
}

void MainMenu::OptionsMenu() {
    playClick(audioSource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kOptions);
}

void MainMenu::RateThisGame() {
    playClick(audioSource, audioClick);
    // The page opens in another application; the menu stays as it is, also when nothing
    // on this platform can open it.
    if (Application* app = engine().module<Application>()) app->OpenURL(ANDROID_RATE_URL);
}

void MainMenu::Click() { playClick(audioSource, audioClick); }

void MainMenu::Back() {
    playClick(audioSource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kMainMenu);
}

void MainMenu::QuitGame() {
    playClick(audioSource, audioClick);
    if (Application* app = engine().module<Application>()) app->Quit();
}

} // namespace zt
