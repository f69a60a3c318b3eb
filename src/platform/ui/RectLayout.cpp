/*
 * Reads widget placements from scene JSON and turns them into pixel rectangles. rectOf() collects
 * the object's chain of parents, starts from the root canvas's surface and applies placeIn() one
 * level at a time downwards, each result serving as the next parent. placeIn() picks the rule for
 * one object, and place() does the anchor and pivot arithmetic. Scale and shape are settled once
 * at the top and passed down unchanged. Nothing is cached, so each rectOf() call repeats the whole
 * walk.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/UiFields.h"

namespace zt {
namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One non-finite part zeroes both, while a negative part is zeroed alone: (-5, 600) becomes (0,
// 600).
Vec2 validScreen(Vec2 screen) {
    if (!finite(screen)) return Vec2{0.0f};
    return {std::max(screen.x, 0.0f), std::max(screen.y, 0.0f)};
}

// {"position": [x, y], ...}: the parts of a placement another shape of screen changes.
Status readVariant(RectLayout::Variant& out, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) return ctx.error("expected { } with any of anchorMin, anchorMax, pivot, position, size");
    // Filled locally and copied out at the end, so a bad part leaves `out` as it was. A successful
    // read replaces the whole variant: parts not named end up unset and fall back to the reference
    // placement.
    RectLayout::Variant v;
    for (const auto& [key, value] : j.items()) {
        Vec2 part{0.0f};
        Status s = Status::Ok();
        const bool unit = key == "anchorMin" || key == "anchorMax" || key == "pivot";
        if (unit || key == "position" || key == "size") {
            s = unit ? uifields::readUnitVec2(part, value, ctx) : uifields::readVec2(part, value, ctx);
        } else {
            // A misspelt part is refused here instead of being silently ignored.
            return ctx.error("unknown part \"" + key + "\" (expected anchorMin, anchorMax, pivot, position or size)");
        }
        if (!s.ok()) return Status::Error(s.message() + " (in \"" + key + "\")");
        if (key == "anchorMin") v.anchorMin = part;
        if (key == "anchorMax") v.anchorMax = part;
        if (key == "pivot") v.pivot = part;
        if (key == "position") v.position = part;
        if (key == "size") v.size = part;
    }
    out = v;
    return Status::Ok();
}

// `inner` moved and cut to lie inside `outer`.
Rect keptInside(const Rect& inner, const Rect& outer) {
    Rect r = inner;
    // The size is cut before the position is limited, because the far limits below subtract it.
    // With an outer span of 0..200, an inner one at 150 of width 100 gets a far limit of 200 - 100
    // = 100 and moves to 100.
    r.width = std::min(r.width, outer.width);
    r.height = std::min(r.height, outer.height);
    // (The far limit kept at or past the near one: x + w - w may round below x.)
    r.x = std::clamp(r.x, outer.x, std::max(outer.x, outer.x + outer.width - r.width));
    r.y = std::clamp(r.y, outer.y, std::max(outer.y, outer.y + outer.height - r.height));
    return r;
}

} // namespace

// Anchors and pivots must lie in 0..1. Position and size may be negative, which lets `size` shrink
// a widget that its anchors stretch.
void RectLayout::Describe(Fields<RectLayout>& f) {
    f.custom("anchorMin", [](RectLayout& r, const Json& j,
                             FieldContext& ctx) { return uifields::readUnitVec2(r.anchorMin, j, ctx); })
        .custom("anchorMax", [](RectLayout& r, const Json& j,
                                FieldContext& ctx) { return uifields::readUnitVec2(r.anchorMax, j, ctx); })
        .custom("pivot",
                [](RectLayout& r, const Json& j, FieldContext& ctx) { return uifields::readUnitVec2(r.pivot, j, ctx); })
        .custom("position",
                [](RectLayout& r, const Json& j, FieldContext& ctx) { return uifields::readVec2(r.position, j, ctx); })
        .custom("size",
                [](RectLayout& r, const Json& j, FieldContext& ctx) { return uifields::readVec2(r.size, j, ctx); })
        .custom("compact", [](RectLayout& r, const Json& j, FieldContext& ctx) { return readVariant(r.compact, j, ctx); })
        .custom("portrait", [](RectLayout& r, const Json& j, FieldContext& ctx) { return readVariant(r.portrait, j, ctx); });
}

// For example, in a 1280 x 720 parent at scale 1, with anchors and pivot (1, 1), position (-20,
// -20) and size (200, 50), the span is 0, the pivot point is (1260, 700) and the top-left corner
// is (1060, 650).
Rect RectLayout::place(const Rect& parent, float scale, LayoutShape shape) const {
    // Wide leaves `v` null. For the other shapes each part falls back to the reference one
    // separately, so a variant with only `position` keeps the reference anchors and size.
    const Variant* v = shape == LayoutShape::Short ? &compact : shape == LayoutShape::Tall ? &portrait : nullptr;
    const Vec2 aMin = v && v->anchorMin ? *v->anchorMin : anchorMin;
    const Vec2 aMax = v && v->anchorMax ? *v->anchorMax : anchorMax;
    const Vec2 piv = v && v->pivot ? *v->pivot : pivot;
    const Vec2 pos = v && v->position ? *v->position : position;
    const Vec2 sizeRef = v && v->size ? *v->size : size;
    const Vec2 origin{parent.x, parent.y};
    const Vec2 extent{parent.width, parent.height};
    const Vec2 lo = origin + aMin * extent;
    const Vec2 hi = origin + aMax * extent;
    const Vec2 span = hi - lo;
    // The span is already in real pixels, so only `size` is scaled: an 800-pixel span with size
    // -40 at scale 0.5 gives 780.
    const Vec2 grown = span + sizeRef * scale;
    // The computed value has to be the first argument of std::max: a NaN then comes through and is
    // caught by the finite() check below, where the other order would turn it into 0.
    const Vec2 sz{std::max(grown.x, 0.0f), std::max(grown.y, 0.0f)};
    // The pivot is used twice: as a fraction of the anchors' span to find the anchor point, then
    // as a fraction of the final size to step back to the top-left corner.
    const Vec2 pivotPoint = lo + span * piv + pos * scale;
    const Vec2 topLeft = pivotPoint - piv * sz;
    if (!finite(topLeft) || !finite(sz)) return Rect{};
    const Rect placed{topLeft.x, topLeft.y, sz.x, sz.y};
    // A parent of no size (a squeezed panel) holds nothing to keep inside.
    if (!(parent.width > 0.0f) || !(parent.height > 0.0f)) return placed;
    return keptInside(placed, parent);
}

float RectLayout::scaleFactor(const UiScreen& screen) { return screen.scale(); }

// An enabled flow on the direct parent wins over the object's own layout. An inactive object has
// no place in the flow, so it falls through to its own layout or the whole parent. UiSystem's walk
// follows the same precedence and has to change with it.
Rect RectLayout::placeIn(const GameObject& object, const Rect& parentRect, float scale, LayoutShape shape) {
    if (const Transform* up = object.transform().parent()) {
        const FlowLayout* flow = up->gameObject().GetComponent<FlowLayout>();
        if (flow && flow->enabled && object.activeSelf()) return flow->placeChild(object, parentRect, scale);
    }
    if (const RectLayout* layout = object.GetComponent<RectLayout>()) return layout->place(parentRect, scale, shape);
    return parentRect;
}

Rect RectLayout::rectOf(const GameObject& object, const UiScreen& screen) {
    std::vector<const GameObject*> chain; // the object first, its topmost parent last
    for (const Transform* t = &object.transform(); t; t = t->parent())
        chain.push_back(&t->gameObject());

    // With the chain {button, panel, canvas}, `top` is 2 and the last loop places the panel and
    // then the button. With no canvas it is the chain's length, so the topmost object is placed
    // too, inside the screen.
    std::size_t top = chain.size(); // index of the root canvas, or one past the end
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // No break here: a later match is higher up, so with nested canvases the topmost one wins.
        if (chain[i]->GetComponent<Canvas>()) top = i;
    }

    Rect rect;
    float scale = 0.0f;
    LayoutShape shape = LayoutShape::Wide;
    const Canvas* root = top < chain.size() ? chain[top]->GetComponent<Canvas>() : nullptr;
    // `shape` stays Wide and the scale is 1, so nothing read from the screen enters a world
    // canvas's layout.
    if (root && root->renderMode == CanvasMode::World) {
        rect = Rect{0.0f, 0.0f, std::max(root->worldSize.x, 0.0f), std::max(root->worldSize.y, 0.0f)};
        scale = 1.0f;
    } else {
        const Vec2 s = validScreen(screen.size);
        rect = Rect{0.0f, 0.0f, s.x, s.y};
        scale = screen.scale();
        shape = screen.shape();
    }
    // The root canvas's own layout is not used: it is the whole surface.
    for (std::size_t i = top; i-- > 0;) rect = placeIn(*chain[i], rect, scale, shape);
    return rect;
}

// Makes the same split between world and screen as rectOf(), so fonts and borders scale with the
// rectangles.
float RectLayout::scaleOf(const GameObject& object, const UiScreen& screen) {
    const Canvas* root = Canvas::rootOf(object);
    if (root && root->renderMode == CanvasMode::World) return 1.0f;
    return screen.scale();
}

} // namespace zt
