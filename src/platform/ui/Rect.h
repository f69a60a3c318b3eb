#pragma once
#include <glm/vec2.hpp>

namespace zt {

using Vec2 = glm::vec2;

// An axis-aligned rectangle in pixels: x, y is its top-left corner, y grows downwards
// (the way window, mouse and touch coordinates run).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open, so a point on the edge between two touching rectangles is in one only.
    // An empty rectangle, or a NaN point, contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace zt
