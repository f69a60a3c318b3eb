/*
 * Derives the interface scale and layout shape from a window's size and density. shape() rests on
 * referenceSize(), which rests on scale().
 */
#include "platform/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

bool usable(Vec2 s) { return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0.0f && s.y > 0.0f; }

bool usableDensity(float d) { return std::isfinite(d) && d > 0.0f; }

// Copied into a UiScreen when it is built without a density, so a later change does not reach
// existing screens.
float display = 1.0f;

} // namespace

float UiScreen::displayDensity() { return display; }

void UiScreen::setDisplayDensity(float unitsPerCssPixel) { display = usableDensity(unitsPerCssPixel) ? unitsPerCssPixel : 1.0f; }

float UiScreen::scale() const {
    if (!usable(size)) return 0.0f;
    const float shorter = std::min(size.x, size.y), longer = std::max(size.x, size.y);
    // An 844 x 390 screen of density 1 fits at 0.54, but the touch minimum is min(0.8, 0.975) =
    // 0.8, which wins. Its reference height is then 487.5, below 640, so shape() gives Short.
    const float fit = std::min(shorter / kReferenceShorter, longer / kReferenceLonger);
    const float d = usableDensity(density) ? density : 1.0f;
    const float touch = std::min(kTouchScale * d, shorter / kShortestSide);
    return std::max(fit, touch);
}

Vec2 UiScreen::referenceSize() const {
    const float s = scale();
    return s > 0.0f ? size / s : Vec2(0.0f);
}

LayoutShape UiScreen::shape() const {
    if (!usable(size)) return LayoutShape::Wide;
    if (size.y > size.x) return LayoutShape::Tall;
    return referenceSize().y < kShortHeight ? LayoutShape::Short : LayoutShape::Wide;
}

} // namespace zt
