#pragma once
#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include <optional>

#include "platform/ui/Rect.h"
#include "platform/ui/UiScreen.h"

namespace zt {

class GameObject;

// Where a widget sits inside its parent's rectangle. Scenes are laid out on a reference
// screen of 1280 x 720 pixels; on another screen the reference pixels are scaled by
// scaleFactor() (the reference screen fitted inside the real one), while anchors keep
// their fractions of the parent, so a widget anchored to a corner stays in that corner.
//
//   anchorMin, anchorMax  fractions (0..1) of the parent rectangle, (0, 0) its top-left
//                         corner and (1, 1) its bottom-right one. Equal anchors pin the
//                         widget to a point; different ones stretch it with the parent.
//   pivot                 the point of the widget (0..1 of its own size) that `position`
//                         places, and about which `size` grows.
//   position              reference pixels from the anchor point (the anchors' span at
//                         the pivot's fractions) to the pivot; +y is downwards.
//   size                  reference pixels added to the anchors' span: with equal
//                         anchors it is the widget's size.
//
// A layout may carry other placements for other shapes of screen (UiScreen::shape):
// `compact` on a low landscape screen, `portrait` on one taller than wide. Each names only
// what changes; the rest is the reference placement's.
//
// A widget never leaves its parent: one larger than its parent is cut to the parent's size,
// one that sticks out is moved back inside.
//
// An object under a canvas without a RectLayout fills its parent's rectangle; one under a
// FlowLayout takes its place in the flow.
class RectLayout : public ComponentOf<RectLayout> {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    static void Describe(Fields<RectLayout>& f);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

    // What a placement for another shape of screen changes; unset parts stay as above.
    struct Variant {
        std::optional<Vec2> anchorMin, anchorMax, pivot, position, size;
    };
    Variant compact;
    Variant portrait;

    // This layout inside `parent`, with `scale` rectangle pixels per reference pixel, in the
    // placement for `shape`, kept inside the parent. A negative span gives an empty
    // rectangle; non-finite values give an empty one at 0, 0.
    Rect place(const Rect& parent, float scale, LayoutShape shape = LayoutShape::Wide) const;

    // Screen pixels per reference pixel (UiScreen::scale); 0 for an empty or invalid screen.
    static float scaleFactor(const UiScreen& screen);

    // An object's rectangle through its chain of parents. Under a screen-space canvas (or
    // under no canvas) it is in screen pixels of a screen of `screenSize`, the root
    // canvas's rectangle being the whole screen. Under a world-space canvas it is in that
    // canvas's pixels (see Canvas::worldPoint) and does not depend on the screen.
    static Rect rectOf(const GameObject& object, const UiScreen& screen);
    // Rectangle pixels per reference pixel for the object (fonts, borders): the screen's
    // scale factor, or 1 under a world-space canvas.
    static float scaleOf(const GameObject& object, const UiScreen& screen);
    // The object's rectangle inside its parent's `parentRect`: its place in the parent's
    // flow, else its own layout, else the whole parent.
    static Rect placeIn(const GameObject& object, const Rect& parentRect, float scale, LayoutShape shape);
};

} // namespace zt
