/*
 * Reads JSON pairs into vectors, checking form and range. Both readers fill a local first, so
 * `out` changes only on success.
 */
#include "platform/ui/UiFields.h"

#include <cmath>

namespace zt::uifields {

Status readVec2(Vec2& out, const Json& j, FieldContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        return ctx.error("expected [x, y] of numbers");
    }
    Vec2 v{0.0f};
    for (int i = 0; i < 2; ++i) {
        const double d = j[static_cast<std::size_t>(i)].get<double>();
        // Checked while still a double, since the magnitude must fit before the cast to float.
        // Exactly 1e9 is still accepted.
        if (!std::isfinite(d) || std::abs(d) > 1e9) return ctx.error("number out of range");
        v[i] = static_cast<float>(d);
    }
    out = v;
    return Status::Ok();
}

Status readUnitVec2(Vec2& out, const Json& j, FieldContext& ctx) {
    Vec2 v{0.0f};
    if (Status s = readVec2(v, j, ctx); !s.ok()) return s;
    if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) return ctx.error("both parts go from 0 to 1");
    out = v;
    return Status::Ok();
}

} // namespace zt::uifields
