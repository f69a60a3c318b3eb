#pragma once
#include <vector>

#include "client/DrawItem.h"
#include "game/GameView.h"

namespace zt {

class EffectsScene;

// A brief mark around the crosshair when a press of the weapon in hand has just hit: four
// white strokes pointing at the middle for a zombie's body or a barrel, longer red ones for
// a head; nothing for scenery, vans or humans (the weapon marks only what earns one). It
// shows whole for kShowSeconds of unscaled time after the press, then fades out over
// kFadeSeconds, whether or not the frames between were drawn.
class HitMarkerBuilder {
public:
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr Color kBodyColor{1.0f, 1.0f, 1.0f, 0.95f};
    static constexpr Color kHeadColor{1.0f, 0.15f, 0.1f, 1.0f};

    // `now`: the game's unscaled time (Time::unscaledTime).
    void build(const EffectsScene& scene, double now, std::vector<DrawItem>& view);

    // The mark drawn by the last build, and its strength (0 to 1), for tests.
    GameView::Weapon::Mark shown() const { return shown_; }
    float strength() const { return strength_; }

private:
    GameView::Weapon::Mark shown_ = GameView::Weapon::Mark::None;
    float strength_ = 0.0f;
};

} // namespace zt
