#include "client/effects/ReloadRingBuilder.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "client/effects/EffectsScene.h"
#include "client/effects/ViewBasis.h"
#include "client/effects/ViewCentre.h"

namespace zt {

void ReloadRingBuilder::build(const EffectsScene& scene, std::vector<DrawItem>& view) {
    shown_ = -1.0f;
    const GameView::Weapon& gun = scene.weapon();
    if (!gun.object || !scene.camera() || !gun.reloading) return;
    const float done = gun.reloadProgress;
    shown_ = done;
    const ViewCentre centre(*scene.camera());
    // Each bar is a little shorter than its share of the round, so the segments read apart.
    const float step = 360.0f / static_cast<float>(kSegments);
    const float length = 2.0f * kRadius * std::sin(glm::radians(step) * 0.5f) * 0.75f;
    const int lit = static_cast<int>(std::lround(done * static_cast<float>(kSegments)));
    for (int i = 0; i < kSegments; ++i) {
        // From the top, clockwise: the angle counter-clockwise from the right falls.
        const float degrees = 90.0f - step * (static_cast<float>(i) + 0.5f);
        const glm::vec2 at = glm::vec2{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))} * kRadius;
        // A bar lies along the ring: square to the line from the middle.
        ViewBasis::push(view, centre.bar(at, length, kThickness, degrees + 90.0f, i < lit ? kDoneColor : kToComeColor));
    }
}

} // namespace zt
