/*
 * Computes where each child of a flow goes. placeChild() finds the child's position among the
 * active siblings, and cellRect() turns that position into a rectangle. cellRect() asks arrange()
 * for a line count and gap at full cell size, then at smaller sizes until the lines fit. That work
 * is done in reference pixels with x running along the lines, so rows and columns share the same
 * arithmetic; the result is turned back and scaled at the end. Nothing is cached: each call works
 * from the current fields and children.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UiFields.h"

namespace zt {
namespace {

constexpr std::pair<const char*, FlowLayout::Order> kOrders[] = {{"rows", FlowLayout::Order::Rows},
                                                                  {"columns", FlowLayout::Order::Columns}};

Status readPositiveVec2(Vec2& out, const Json& j, FieldContext& ctx) {
    Vec2 v{0.0f};
    if (Status s = uifields::readVec2(v, j, ctx); !s.ok()) return s;
    if (!(v.x > 0.0f) || !(v.y > 0.0f)) return ctx.error("both parts must be above 0");
    out = v;
    return Status::Ok();
}

Status readGap(float& out, const Json& j, FieldContext& ctx) {
    if (!j.is_number()) return ctx.error("expected a number");
    const double v = j.get<double>();
    // The upper bound is checked on the double, before the value is narrowed to float.
    if (!std::isfinite(v) || v < 0.0 || v > 1e6) return ctx.error("expected a number from 0 to 1000000");
    out = static_cast<float>(v);
    return Status::Ok();
}

// The arrangement for one cell size: how many cells in a line, how many lines, the gap.
struct Lines {
    std::size_t perLine = 1;
    std::size_t lines = 1;
    float gap = 0.0f;
    bool fits = false;
};

// `along` and `across` are the area's extents along a line and across the lines; `cell`
// the cell's extents the same way round.
Lines arrange(std::size_t count, float along, float across, Vec2 cell, float gap, float maxGap, std::uint32_t most) {
    // Needs a count of at least 1, since the clamp of fit below requires its upper bound not to be
    // under 1. cellRect() ensures it by rejecting any index not below count.
    Lines l;
    // n cells need only n - 1 gaps, so one gap is added to the length: 500 along with cells of 100
    // and a gap of 16 gives 516 / 116, so 4 cells.
    const float fitting = std::floor((along + gap) / (cell.x + gap));
    // The cap comes before the cast because converting a float too large for size_t is undefined.
    // A NaN fails the comparison and gives 1.
    std::size_t fit = fitting >= 1.0f ? static_cast<std::size_t>(std::min(fitting, 1e6f)) : 1;
    if (most > 0) fit = std::min<std::size_t>(fit, most);
    fit = std::clamp<std::size_t>(fit, 1, count);
    l.lines = (count + fit - 1) / fit;
    // Shares the cells out again over the lines just counted: 14 cells with room for 8 need 2
    // lines, and then 7 go in each.
    l.perLine = (count + l.lines - 1) / l.lines;
    const float n = static_cast<float>(l.perLine);
    // The gap that would fill the line exactly: four cells of 100 in 500 leave 100 for 3 gaps,
    // about 33.3. The clamp then holds it between gap and maxGap, and a maxGap below gap counts as
    // gap.
    const float spread = l.perLine > 1 ? (along - n * cell.x) / (n - 1.0f) : gap;
    l.gap = std::clamp(spread, gap, std::max(gap, maxGap));
    const float m = static_cast<float>(l.lines);
    // Measured with the smallest gap, since the gap only widens into spare length. The lines are
    // measured with the widened gap because cellRect() puts that same gap between them.
    const float alongNeed = n * cell.x + (n - 1.0f) * gap;
    const float acrossNeed = m * cell.y + (m - 1.0f) * l.gap;
    constexpr float kSlack = 0.01f;
    l.fits = alongNeed <= along + kSlack && acrossNeed <= across + kSlack;
    return l;
}

} // namespace

void FlowLayout::Describe(Fields<FlowLayout>& f) {
    f.custom("order", [](FlowLayout& l, const Json& j, FieldContext& ctx) { return uifields::readNamed(l.order, j, ctx, kOrders); })
        .custom("cell", [](FlowLayout& l, const Json& j, FieldContext& ctx) { return readPositiveVec2(l.cell, j, ctx); })
        .custom("minCell", [](FlowLayout& l, const Json& j, FieldContext& ctx) { return readPositiveVec2(l.minCell, j, ctx); })
        .custom("gap", [](FlowLayout& l, const Json& j, FieldContext& ctx) { return readGap(l.gap, j, ctx); })
        .custom("maxGap", [](FlowLayout& l, const Json& j, FieldContext& ctx) { return readGap(l.maxGap, j, ctx); })
        .field("most", &FlowLayout::most);
}

Rect FlowLayout::cellRect(std::size_t index, std::size_t count, const Rect& area, float scale) const {
    if (index >= count || !(scale > 0.0f) || !std::isfinite(scale)) return Rect{};
    const bool rows = order == Order::Rows;
    // Everything below in reference pixels, turned so that x runs along the lines.
    const Vec2 extent = Vec2(area.width, area.height) / scale;
    const float along = rows ? extent.x : extent.y, across = rows ? extent.y : extent.x;
    const auto turned = [rows](Vec2 v) { return rows ? v : Vec2(v.y, v.x); };
    const Vec2 full = turned(cell);
    // minCell counts only when both its sides are positive, and the min keeps it from ever making
    // a cell larger than full size.
    const Vec2 smallest = glm::min(full, minCell.x > 0.0f && minCell.y > 0.0f ? turned(minCell) : full);

    // Full size if some number of lines fits; else shrink in steps towards the smallest.
    Vec2 size = full;
    Lines l = arrange(count, along, across, size, gap, maxGap, most);
    constexpr int kSteps = 40;
    for (int step = 1; step <= kSteps && !l.fits; ++step) {
        const float k = 1.0f - static_cast<float>(step) / kSteps;
        // Each side stops at its own minimum while the other goes on shrinking. With a width of
        // 100 and a minimum of 60, the steps go 97.5, 95 and so on, and hold at 60 from step 16.
        size = glm::max(full * k, smallest);
        l = arrange(count, along, across, size, gap, maxGap, most);
        if (size == smallest) break;
    }

    const std::size_t line = index / l.perLine, inLine = index % l.perLine;
    // A shorter last row is centred; a shorter last column starts at the top, as a list reads.
    const std::size_t cellsInLine = line + 1 < l.lines || !rows ? l.perLine : count - line * l.perLine;
    const auto offset = [](std::size_t i, std::size_t n, float extentOf, float between) {
        // Distance of a cell's centre from the middle of its line: three cells of 100 with a gap
        // of 16 sit at -116, 0 and 116.
        return (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * (extentOf + between);
    };
    const Vec2 at(offset(inLine, cellsInLine, size.x, l.gap), offset(line, l.lines, size.y, l.gap));
    // Swapping the axes twice restores them, so the same helper turns the result back.
    const Vec2 centre = area.center() + turned(at) * scale;
    const Vec2 pixels = turned(size) * scale;
    const Rect r{centre.x - pixels.x * 0.5f, centre.y - pixels.y * 0.5f, pixels.x, pixels.y};
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return Rect{};
    return r;
}

Rect FlowLayout::placeChild(const GameObject& child, const Rect& area, float scale) const {
    std::size_t index = 0, count = 0;
    bool found = false;
    for (const Transform* t : gameObject().transform().children()) {
        const GameObject& o = t->gameObject();
        // Skipped children take no slot, so hiding one closes the gap it would leave and moves the
        // later ones up.
        if (!o.activeSelf() || o.isDestroyed()) continue;
        if (&o == &child) {
            index = count;
            found = true;
        }
        // The loop goes on after the child is found because cellRect() needs the full count as
        // well as the index.
        ++count;
    }
    return found ? cellRect(index, count, area, scale) : Rect{};
}

} // namespace zt
