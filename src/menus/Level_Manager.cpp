#include "menus/Level_Manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "flow/OndeEstou.h"
#include "flow/SaveKeys.h"
#include "game/ObjectNames.h"
#include "menus/BotaoLevel.h"
#include "menus/MenuSettings.h"
#include "menus/MenuSupport.h"
#include "platform/ads/AdProviders.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zt {

namespace {

constexpr float kSecondInterstitialDelay = 2.0f;

// The copy's caption label. Its reference points into the copy once the scene-file layer
// has remapped it; if it still points at the template's label, the copy's first label is
// its caption.
Text* captionOf(GameObject& copy, BotaoLevel* botaoLevel) {
    if (!botaoLevel) return nullptr;
    Text* caption = botaoLevel->levelTxtbtn.get();
    if (caption && !caption->transform().IsChildOf(copy.transform())) {
        caption = copy.GetComponentInChildren<Text>(true);
        botaoLevel->levelTxtbtn = caption;
    }
    return caption;
}

// The room a container gives its children, in reference pixels: its own layout's size
// with the anchors' span on the reference screen.
Vec2 areaOf(const GameObject& container) {
    const RectLayout* layout = container.GetComponent<RectLayout>();
    if (!layout) return {RectLayout::kReferenceWidth, RectLayout::kReferenceHeight};
    const Vec2 span = (layout->anchorMax - layout->anchorMin) * Vec2(RectLayout::kReferenceWidth, RectLayout::kReferenceHeight);
    return span + layout->size;
}

// Pins the copy to its place in the container's grid; a copy without a layout keeps its own.
void placeInGrid(GameObject& copy, const GameObject& container, std::size_t index, std::size_t count) {
    RectLayout* layout = copy.GetComponent<RectLayout>();
    if (!layout) return;
    layout->anchorMin = layout->anchorMax = layout->pivot = Vec2(0.5f, 0.5f);
    layout->position = Level_Manager::gridPosition(index, count, areaOf(container), layout->size);
}

} // namespace

void Level_Manager::Describe(Fields<Level_Manager>& f) {
    f.field("audioClick", &Level_Manager::audioClick)
        .field("botao", &Level_Manager::botao)
        .field("localBtn", &Level_Manager::localBtn)
        .field("sliderBar", &Level_Manager::sliderBar)
        .field("LevelList", &Level_Manager::LevelList)
        .method("Back", &Level_Manager::Back);
}

void Level_Manager::Awake() { RequestInterstitialAds(); }

void Level_Manager::Start() {
    // Dropped with the screen when it is left within 2 seconds.
    Invoke(&Level_Manager::startInterstitialStep, kSecondInterstitialDelay);
    showLoadingBar(false);
    ListaAdd();
    audiosource = gameObject().GetComponent<AudioSource>();
    startInterstitialStep();
}

void Level_Manager::showLoadingBar(bool shown) {
    if (Slider* bar = sliderBar.get()) bar->gameObject().SetActive(shown);
}

void Level_Manager::ListaAdd() {
    GameObject* templateButton = botao.get();
    if (!templateButton) return;
    PrefStore* store = Prefs::of(engine());
    std::size_t placed = 0;
    for (Level& row : LevelList) {
        GameObject& copy = engine().Instantiate(*templateButton);
        BotaoLevel* botaoLevel = copy.GetComponent<BotaoLevel>();
        Text* caption = captionOf(copy, botaoLevel);
        if (caption) caption->text = row.levelText;
        const std::string shown = caption ? caption->text : row.levelText;
        copy.setName(ObjectNames::kLevelButton + shown);

        // Only ever turns a row on: a locked level keeps its authored state.
        if (store && store->GetInt(SaveKeys::kLevelPrefix + shown) == 1) {
            row.desbloqueado = 1;
            row.habilitado = true;
            row.txtAtivo = true;
        }
        if (botaoLevel) botaoLevel->desbloqueadoBtn = row.desbloqueado;

        Button* button = copy.GetComponentInChildren<Button>(true);
        if (button) button->interactable = row.habilitado;
        if (Text* label = copy.GetComponentInChildren<Text>(true)) label->enabled = row.txtAtivo;

        if (button) {
            // The caption is read at click time, as the player sees it then.
            button->onClick.Subscribe(*this, [this, label = Ref<Text>(caption), fallback = shown] {
                const Text* now = label.get();
                const std::string c = now ? now->text : fallback;
                ClickLevel(MenuScenes::kLevelNamePrefix + c, c);
            });
        }
        if (GameObject* container = localBtn.get()) {
            copy.transform().SetParent(&container->transform(), false);
            placeInGrid(copy, *container, placed++, LevelList.size());
        }
    }
}

Vec2 Level_Manager::gridPosition(std::size_t index, std::size_t count, Vec2 area, Vec2 cell) {
    if (count == 0 || !(cell.x > 0.0f) || !(cell.y > 0.0f)) return {0.0f, 0.0f};
    const float width = std::isfinite(area.x) ? std::max(area.x, cell.x) : cell.x;
    const auto fit = static_cast<std::size_t>((width + kGridGapMin) / (cell.x + kGridGapMin));
    // As few rows as fit, filled evenly: 14 buttons make two rows of 7, not 8 and 6.
    const std::size_t most = std::clamp<std::size_t>(fit, 1, count);
    const std::size_t rows = (count + most - 1) / most;
    const std::size_t columns = (count + rows - 1) / rows;
    const float spread = columns > 1 ? (width - static_cast<float>(columns) * cell.x) / static_cast<float>(columns - 1) : 0.0f;
    const float gap = std::clamp(spread, kGridGapMin, kGridGapMax);
    const std::size_t row = index / columns, column = index % columns;
    const std::size_t inRow = row + 1 < rows ? columns : count - row * columns;
    const auto offset = [](std::size_t i, std::size_t n, float size, float between) {
        return (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * (size + between);
    };
    return {offset(column, inRow, cell.x, gap), offset(row, rows, cell.y, gap)};
}

void Level_Manager::ClickLevel(const std::string& level, const std::string& nivel) {
    showLoadingBar(true);
    std::int32_t number = 0;
    if (!parseLevelNumber(nivel, number) || !engine().scenes().entry(level)) {
        showLoadingBar(false);
        return;
    }
    // The router takes the number from the loaded scene's build index again; this holds
    // it for the moment in between.
    if (OndeEstou* router = OndeEstou::instance.get()) router->fase = number;
    playClick(audiosource, audioClick);
    engine().scenes().LoadScene(level);
}

void Level_Manager::Back() {
    playClick(audiosource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kMainMenu);
}

void Level_Manager::RequestInterstitialAds() {
    AdProviders* ads = engine().module<AdProviders>();
    if (!ads) return;
    replaced_ = std::move(interstitial);
    interstitial = ads->network().CreateInterstitial(MenuSettings{}.ads.interstitialUnitId);
    const AdRequest request = AdRequest::Default();
    // Every interstitial shown and closed while the screen is open is followed at once by
    // a new request. Reports arrive at a later frame start, so subscribing before the load
    // misses nothing.
    interstitial->OnClosed.Subscribe(*this, [this] { RequestInterstitialAds(); });
    interstitial->Load(request);
}

Routine Level_Manager::showInterstitialAd() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    else RequestInterstitialAds();
    co_await Wait{kSecondInterstitialDelay};
}

} // namespace zt
