#include "client/effects/HitMarkerBuilder.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "client/effects/EffectsScene.h"
#include "client/effects/ViewBasis.h"
#include "client/effects/ViewCentre.h"

namespace zt {

namespace {
// Shares of the view's height: where a stroke starts and ends, away from the middle, and
// how thick it is. A head's strokes reach further and are bolder.
struct Stroke {
    float from, to, thickness;
};
constexpr Stroke kBodyStroke{0.018f, 0.036f, 0.005f};
constexpr Stroke kHeadStroke{0.020f, 0.050f, 0.007f};
} // namespace

void HitMarkerBuilder::build(const EffectsScene& scene, double now, std::vector<DrawItem>& view) {
    shown_ = GameView::Weapon::Mark::None;
    strength_ = 0.0f;
    const GameView::Weapon& gun = scene.weapon();
    if (!gun.object || !scene.camera() || gun.hitsMarked == 0 || gun.lastHitMark == GameView::Weapon::Mark::None) return;
    const double since = now - gun.lastHitTime;
    if (!(since >= 0.0) || since >= static_cast<double>(kShowSeconds + kFadeSeconds)) return;
    const double fade = since - static_cast<double>(kShowSeconds);
    strength_ = fade <= 0.0 ? 1.0f : static_cast<float>(1.0 - fade / static_cast<double>(kFadeSeconds));
    if (strength_ <= 0.0f) return;
    shown_ = gun.lastHitMark;

    const bool head = shown_ == GameView::Weapon::Mark::Head;
    const Stroke& s = head ? kHeadStroke : kBodyStroke;
    Color color = head ? kHeadColor : kBodyColor;
    color.a *= strength_;
    const ViewCentre centre(*scene.camera());
    const float middle = (s.from + s.to) * 0.5f, length = s.to - s.from;
    // One stroke on each diagonal, each lying along the line to the middle.
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const glm::vec2 along{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
        ViewBasis::push(view, centre.bar(along * middle, length, s.thickness, degrees, color));
    }
}

} // namespace zt
