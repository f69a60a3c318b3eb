#include "client/effects/HealthBarBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "client/effects/EffectsScene.h"
#include "client/effects/ViewBasis.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace zt {

namespace {

constexpr Color kEmpty{0.85f, 0.12f, 0.10f, 1.0f};
constexpr Color kHalf{0.95f, 0.80f, 0.10f, 1.0f};
constexpr Color kFull{0.20f, 0.80f, 0.22f, 1.0f};

Color mix(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float positiveOr(float v, float fallback) { return std::isfinite(v) && v > 0.0f ? v : fallback; }

// Places canvas pixels in the world: the canvas rectangle is centred on the canvas
// object's position and laid along the camera's right and up axes.
struct Panel {
    Vec3 centre;
    Vec2 size;      // canvas pixels
    Vec2 perPixel;  // world units per canvas pixel, across and up
    const ViewBasis* view;

    Vec3 at(Vec2 pixel, float layer) const {
        const Vec2 d = pixel - size * 0.5f;
        return centre + view->right() * (d.x * perPixel.x) - view->up() * (d.y * perPixel.y) -
               view->forward() * (layer * HealthBarBuilder::kLayerGap);
    }
    glm::mat4 quad(const Rect& r, float layer) const {
        return view->billboard(at(r.center(), layer), r.width * perPixel.x, r.height * perPixel.y);
    }
};

} // namespace

std::array<Rect, 4> HealthBarBuilder::backingAround(const Rect& r, const Rect& hole) {
    std::array<Rect, 4> pieces{};
    std::size_t count = 0;
    const auto add = [&pieces, &count](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) pieces[count++] = Rect{x0, y0, x1 - x0, y1 - y0};
    };
    const float left = r.x, right = r.x + r.width, top = r.y, bottom = r.y + r.height;
    if (!(hole.width > 0.0f) || !(hole.height > 0.0f)) {
        add(left, top, right, bottom);
        return pieces;
    }
    const float hx0 = std::clamp(hole.x, left, right), hx1 = std::clamp(hole.x + hole.width, left, right);
    const float hy0 = std::clamp(hole.y, top, bottom), hy1 = std::clamp(hole.y + hole.height, top, bottom);
    add(left, top, right, hy0);     // above the hole, the whole width
    add(left, hy1, right, bottom);  // below it
    add(left, hy0, hx0, hy1);       // beside it, left
    add(hx1, hy0, right, hy1);      // and right
    return pieces;
}

Color HealthBarBuilder::fillColour(const Image& image, float fill) {
    if (!(image.color == kWhite)) return image.color;
    return fill < 0.5f ? mix(kEmpty, kHalf, fill * 2.0f) : mix(kHalf, kFull, (fill - 0.5f) * 2.0f);
}

void HealthBarBuilder::build(const EffectsScene& scene, const ViewBasis& view, std::vector<DrawItem>& world) const {
    DrawItem item;
    item.shape = Primitive::Quad;
    item.lit = false;
    const Canvas* lastCanvas = nullptr;
    float layer = 0.0f;
    for (const EffectsScene::WorldImage& w : scene.worldImages()) {
        const Image* image = w.image;
        const Canvas* canvas = w.canvas;
        // Later images of one canvas lie over the earlier ones, as on a screen canvas.
        if (canvas != lastCanvas) {
            lastCanvas = canvas;
            layer = 0.0f;
        }
        const Transform& t = canvas->transform();
        const Vec3 centre = t.position();
        if (!isFinite(centre)) continue;
        const Vec3 scale = t.lossyScale();
        const float perPixel = positiveOr(canvas->unitsPerPixel, 0.01f);
        Vec2 units{perPixel * positiveOr(std::abs(scale.x), 1.0f), perPixel * positiveOr(std::abs(scale.y), 1.0f)};
        // Far off, a canvas grows taller (never wider) to keep its least share of the view:
        // a bar thinner than a pixel or two shows only the edge of its backing, or nothing.
        const float depth = glm::dot(centre - view.position(), view.forward());
        const float tall = canvas->worldSize.y * units.y, least = depth * kLeastRise;
        if (tall > 0.0f && least > tall && std::isfinite(least)) units.y *= least / tall;
        const Panel panel{centre, canvas->worldSize, units, &view};
        const Rect& r = w.rect;

        if (image->fillMethod == FillMethod::None) {
            item.color = image->color;
            item.blend = item.color.a < 1.0f;
            item.model = panel.quad(r, layer);
            ViewBasis::push(world, item);
            layer += 1.0f;
            continue;
        }

        const float fill = std::clamp(image->fillAmount(), 0.0f, 1.0f);
        const float border = std::min(r.width, r.height) * kBorder;
        Rect inner{r.x + border, r.y + border, r.width - 2.0f * border, r.height - 2.0f * border};
        // A radial fill cannot be swept with quads: it fills across like a horizontal one.
        if (image->fillMethod == FillMethod::Vertical) {
            const float h = inner.height * fill;
            inner.y += inner.height - h;
            inner.height = h;
        } else {
            inner.width *= fill;
        }
        const bool filled = inner.width > 0.0f && inner.height > 0.0f;
        // The backing is the bar round the fill, never under it: two quads a hair apart
        // would fight over the depth of far bars, and the backing would win.
        item.color = kBacking;
        item.blend = false;
        for (const Rect& piece : backingAround(r, filled ? inner : Rect{r.x, r.y, 0.0f, 0.0f})) {
            if (!(piece.width > 0.0f)) continue;
            item.model = panel.quad(piece, layer);
            ViewBasis::push(world, item);
        }
        if (filled) {
            item.color = fillColour(*image, fill);
            item.blend = item.color.a < 1.0f;
            item.model = panel.quad(inner, layer);
            ViewBasis::push(world, item);
        }
        layer += 1.0f;
    }
}

} // namespace zt
