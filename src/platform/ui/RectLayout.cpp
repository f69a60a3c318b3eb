#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFields.h"

namespace zt {
namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Vec2 validScreen(Vec2 screen) {
    if (!finite(screen)) return Vec2{0.0f};
    return {std::max(screen.x, 0.0f), std::max(screen.y, 0.0f)};
}

} // namespace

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
                [](RectLayout& r, const Json& j, FieldContext& ctx) { return uifields::readVec2(r.size, j, ctx); });
}

Rect RectLayout::place(const Rect& parent, float scale) const {
    const Vec2 origin{parent.x, parent.y};
    const Vec2 extent{parent.width, parent.height};
    const Vec2 lo = origin + anchorMin * extent;
    const Vec2 hi = origin + anchorMax * extent;
    const Vec2 span = hi - lo;
    const Vec2 grown = span + size * scale;
    const Vec2 sz{std::max(grown.x, 0.0f), std::max(grown.y, 0.0f)};
    const Vec2 pivotPoint = lo + span * pivot + position * scale;
    const Vec2 topLeft = pivotPoint - pivot * sz;
    if (!finite(topLeft) || !finite(sz)) return Rect{};
    return Rect{topLeft.x, topLeft.y, sz.x, sz.y};
}

float RectLayout::scaleFactor(Vec2 screenSize) {
    const Vec2 s = validScreen(screenSize);
    return std::min(s.x / kReferenceWidth, s.y / kReferenceHeight);
}

Rect RectLayout::rectOf(const GameObject& object, Vec2 screenSize) {
    std::vector<const GameObject*> chain; // the object first, its topmost parent last
    for (const Transform* t = &object.transform(); t; t = t->parent())
        chain.push_back(&t->gameObject());

    std::size_t top = chain.size(); // index of the root canvas, or one past the end
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i]->GetComponent<Canvas>()) top = i;
    }

    Rect rect;
    float scale = 0.0f;
    const Canvas* root = top < chain.size() ? chain[top]->GetComponent<Canvas>() : nullptr;
    if (root && root->renderMode == CanvasMode::World) {
        rect = Rect{0.0f, 0.0f, std::max(root->worldSize.x, 0.0f), std::max(root->worldSize.y, 0.0f)};
        scale = 1.0f;
    } else {
        const Vec2 s = validScreen(screenSize);
        rect = Rect{0.0f, 0.0f, s.x, s.y};
        scale = scaleFactor(s);
    }
    // The root canvas's own layout is not used: it is the whole surface.
    for (std::size_t i = top; i-- > 0;) {
        if (const RectLayout* layout = chain[i]->GetComponent<RectLayout>()) rect = layout->place(rect, scale);
    }
    return rect;
}

float RectLayout::scaleOf(const GameObject& object, Vec2 screenSize) {
    const Canvas* root = Canvas::rootOf(object);
    if (root && root->renderMode == CanvasMode::World) return 1.0f;
    return scaleFactor(screenSize);
}

} // namespace zt
