#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Rect.h"

namespace zt {

class GameObject;

// Lays out the active children of its object in lines inside the object's rectangle, in
// child order, whatever their own layouts say: a column of menu buttons that becomes two
// or three side by side on a low screen, a grid of level tiles that takes more rows on a
// narrow one.
//
//   order    "rows": along a row, then the next row down (tiles); "columns": down a
//            column, then the next column to the right (menus).
//   cell     each child's size in reference pixels.
//   minCell  the smallest the cells may become when the lines do not fit at full size
//            (each side on its own; default: cell, they never shrink).
//   gap      reference pixels between cells and between lines; along a line it may grow up
//            to maxGap (default: gap) to spread the cells over the line.
//   most     at most this many cells in a line (0: as many as fit).
//
// As few lines as fit are used, their cells shared out evenly (14 tiles make two rows of
// 7, not 8 and 6); the lines are centred, and so are the cells of a shorter last row,
// while a shorter last column starts at the top like the others. Cells
// shrink (towards minCell) only when no number of lines fits them at full size; when even
// the smallest do not fit, the flow overflows its rectangle, centred.
class FlowLayout : public ComponentOf<FlowLayout> {
public:
    enum class Order { Rows, Columns };

    static void Describe(Fields<FlowLayout>& f);

    Order order = Order::Rows;
    Vec2 cell{100.0f, 100.0f};
    Vec2 minCell{-1.0f, -1.0f}; // below zero: cell
    float gap = 16.0f;
    float maxGap = -1.0f; // below gap: gap
    std::uint32_t most = 0;

    // Where the cell of the index-th of `count` children goes inside `area` (the object's
    // rectangle), with `scale` rectangle pixels per reference pixel. Empty for an index out
    // of range or a non-finite result.
    Rect cellRect(std::size_t index, std::size_t count, const Rect& area, float scale) const;
    // The rectangle of `child` (an active child of this object) inside `area`.
    Rect placeChild(const GameObject& child, const Rect& area, float scale) const;
};

} // namespace zt
