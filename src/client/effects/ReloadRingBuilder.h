#pragma once
#include <vector>

#include "client/DrawItem.h"

namespace zt {

class EffectsScene;

// A ring around the crosshair while the weapon in hand reloads: kSegments short bars round
// the middle, filling clockwise from the top as the reload's wait runs (Gun::reloadProgress),
// the share still to come drawn dim. Gone when the magazine is full.
class ReloadRingBuilder {
public:
    static constexpr int kSegments = 36;
    // Shares of the view's height: the ring's radius and its bars' thickness.
    static constexpr float kRadius = 0.055f;
    static constexpr float kThickness = 0.008f;
    static constexpr Color kDoneColor{1.0f, 0.8f, 0.25f, 0.95f};
    static constexpr Color kToComeColor{0.0f, 0.0f, 0.0f, 0.45f};

    void build(const EffectsScene& scene, std::vector<DrawItem>& view);

    // The share drawn bright by the last build; negative when no ring was drawn.
    float shown() const { return shown_; }

private:
    float shown_ = -1.0f;
};

} // namespace zt
