/*
 * Reads a canvas's scene fields, answers questions about the canvases above an object, and maps
 * canvas pixels to world points. Both lookups walk from the object itself up through its parents.
 * The custom field readers check a value in a local first, so a rejected one leaves the component
 * unchanged.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiFields.h"

namespace zt {
namespace {

constexpr std::pair<const char*, CanvasMode> kModes[] = {{"screen", CanvasMode::Screen}, {"world", CanvasMode::World}};

} // namespace

void Canvas::Describe(Fields<Canvas>& f) {
    f.custom("renderMode", [](Canvas& c, const Json& j,
                              FieldContext& ctx) { return uifields::readNamed(c.renderMode, j, ctx, kModes); })
        .field("sortOrder", &Canvas::sortOrder)
        .custom("worldSize",
                [](Canvas& c, const Json& j, FieldContext& ctx) {
                    Vec2 v{0.0f};
                    if (Status s = uifields::readVec2(v, j, ctx); !s.ok()) return s;
                    if (v.x < 0.0f || v.y < 0.0f) return ctx.error("a size cannot be negative");
                    c.worldSize = v;
                    return Status::Ok();
                })
        .custom("unitsPerPixel", [](Canvas& c, const Json& j, FieldContext& ctx) {
            float v = 0.0f;
            if (Status s = FieldReader<float>::read(v, j, ctx); !s.ok()) return s;
            // Written as a negated comparison so that NaN is refused along with zero and
            // negatives.
            if (!(v > 0.0f)) return ctx.error("units per pixel must be above 0");
            c.unitsPerPixel = v;
            return Status::Ok();
        });
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Keeps overwriting on the way up, so the last canvas found, the topmost, wins. Disabled
        // canvases count too.
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool Canvas::chainEnabled(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            if (!c->enabled) return false;
        }
    }
    return true;
}

Vec3 Canvas::worldPoint(Vec2 canvasPixel) const {
    const Vec2 fromCentre = canvasPixel - worldSize * 0.5f;
    // Canvas y runs down and local y runs up, hence the minus. With the default 100 by 100 size
    // and 0.01 units per pixel, pixel (0, 0) is (-50, -50) from the centre and lands at local
    // (-0.5, 0.5, 0).
    const Vec3 local{fromCentre.x * unitsPerPixel, -fromCentre.y * unitsPerPixel, 0.0f};
    return transform().TransformPoint(local);
}

} // namespace zt
