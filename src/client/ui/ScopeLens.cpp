#include "client/ui/ScopeLens.h"

#include <algorithm>
#include <cmath>

namespace zt {

float ScopeLens::distance(Vec2 p, const Rect& r) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::sqrt(dx * dx + dy * dy);
}

ScopeLens ScopeLens::fit(const Rect& r, const std::vector<Rect>& keepClear, float unit) {
    ScopeLens lens;
    lens.centre = r.center();
    const float smaller = std::min(r.width, r.height);
    const float side = std::isfinite(smaller) && smaller > 0.0f ? smaller : 0.0f;
    const float u = std::isfinite(unit) && unit > 0.0f ? unit : 1.0f;
    const float least = side * kLeastShare;
    float radius = side * kShare;
    // The rim's outer edge and the gap beyond it stay off every plate.
    const float reach = (kRimWidth * 0.5f + kGap) * u;
    for (const Rect& plate : keepClear) {
        if (!(plate.width > 0.0f) || !(plate.height > 0.0f)) continue;
        const float d = distance(lens.centre, plate);
        if (!std::isfinite(d) || d <= 0.0f) continue;
        radius = std::min(radius, d - reach);
    }
    lens.radius = std::max(radius, least);
    return lens;
}

} // namespace zt
