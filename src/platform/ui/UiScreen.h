#pragma once
#include "platform/ui/Rect.h"

namespace zt {

// Which of a widget's placements a screen uses: the reference one, the one for a low
// landscape screen (a phone held sideways), or the one for a screen taller than wide.
enum class LayoutShape { Wide, Short, Tall };

// The screen the interface is laid out on: its size in window units and its density, the
// window units in one CSS pixel (1/96 inch seen at arm's length; 1 on a browser page, where
// window units are CSS pixels, and on an ordinary monitor).
//
// Reference pixels become screen pixels at scale():
//   - the reference screen (1280 x 720, or 720 x 1280 upright) fitted inside the screen,
//     min(shorter / 720, longer / 1280), so 1280 x 720 and larger screens keep the reference
//     layout, only larger;
//   - but never below kTouchScale CSS pixels per reference pixel, so a 56-pixel button (the
//     smallest the scenes have) stays at least 44 CSS pixels, a thumb's width, on a phone;
//   - unless that would leave fewer than kShortestSide reference pixels across the shorter
//     side (windows under 320 CSS pixels), where the screen is filled instead.
// The layout then has the screen's size in reference pixels (size / scale) to fill: at
// least 400 across the shorter side, and shape() says which placements it takes.
struct UiScreen {
    static constexpr float kReferenceLonger = 1280.0f;
    static constexpr float kReferenceShorter = 720.0f;
    static constexpr float kTouchScale = 0.8f;
    static constexpr float kShortestSide = 400.0f;
    // Below this many reference pixels high, a landscape screen takes the low placements.
    static constexpr float kShortHeight = 640.0f;

    UiScreen() = default;
    // A plain size is a screen of the display's density (implicit, so window sizes pass
    // for screens wherever the client hands them on).
    UiScreen(Vec2 windowSize) : size(windowSize), density(displayDensity()) {}
    UiScreen(float width, float height) : UiScreen(Vec2(width, height)) {}
    UiScreen(Vec2 windowSize, float unitsPerCssPixel) : size(windowSize), density(unitsPerCssPixel) {}

    // The density of the display the game's window is on: 1 until the window sets it.
    static float displayDensity();
    static void setDisplayDensity(float unitsPerCssPixel);

    Vec2 size{0.0f, 0.0f};
    float density = 1.0f;

    // Screen pixels per reference pixel; 0 for an empty or invalid screen. A density that
    // is not a finite positive number counts as 1.
    float scale() const;
    LayoutShape shape() const;
    // The screen's size in reference pixels (0, 0 when it has none).
    Vec2 referenceSize() const;
};

} // namespace zt
