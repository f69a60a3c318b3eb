#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menus/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Rect.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class GameObject;
class InterstitialAd;
class Slider;

// The level selection: one button per authored row, pressable when the row is enabled or
// the store has unlocked its level, each starting its level by scene name. It also keeps
// an ad network interstitial requested and shows it when the screen opens and 2 seconds
// later, when it has loaded by then.
class Level_Manager : public ComponentOf<Level_Manager> {
public:
    static void Describe(Fields<Level_Manager>& f);

    Ref<AudioSource> audiosource; // the object's own source, taken before the first frame
    AudioClipRef audioClick;
    Ref<GameObject> botao;        // the level button copied once per row
    Ref<GameObject> localBtn;     // the container the copies are placed under, in row order
    Ref<Slider> sliderBar;        // the loading bar: hidden on opening, shown when a level is chosen
    std::vector<Level> LevelList; // the rows in display order
    std::shared_ptr<InterstitialAd> interstitial; // the one most recently requested

    // Makes the buttons. Each copy is named "LevelButton" followed by its caption, and is
    // laid out in the container's grid (gridPosition).
    void ListaAdd();
    // Starts the level of scene `level` with number `nivel`. A number that is not decimal
    // digits, or a scene the build does not have, starts nothing: the loading bar is hidden
    // again and the screen stays usable.
    void ClickLevel(const std::string& level, const std::string& nivel);
    void Back();
    void RequestInterstitialAds();
    // Shows the interstitial when it has loaded, else requests a new one; then waits 2 s.
    Routine showInterstitialAd();

    void Awake() override;
    void Start() override;

    // The least and most room between two level buttons, in reference pixels.
    static constexpr float kGridGapMin = 16.0f;
    static constexpr float kGridGapMax = 48.0f;
    // Where button `index` of `count` stands, from the container's centre to the button's,
    // in reference pixels: as few rows of `cell`-sized buttons as fit across `area`, filled
    // evenly in reading order, the block centred in the container (a short last row too).
    static Vec2 gridPosition(std::size_t index, std::size_t count, Vec2 area, Vec2 cell);

private:
    void startInterstitialStep() { StartRoutine(showInterstitialAd()); }
    void showLoadingBar(bool shown);

    // The interstitial replaced by the latest request. A closed interstitial asks for the
    // next one from inside its own closed event, so it must outlive that delivery.
    std::shared_ptr<InterstitialAd> replaced_;
};

} // namespace zt
