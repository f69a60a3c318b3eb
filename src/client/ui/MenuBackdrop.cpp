#include "client/ui/MenuBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/ui/UiPainter.h"

namespace zt {
namespace {

// A small fixed sequence for the skyline, so every frame draws the same town.
struct Sequence {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFFu) / 65535.0f;
    }
};

void skyline(UiPainter& p, const Rect& r, float base, float tallest, ImU32 colour, ImU32 window, std::uint32_t seed,
             float windowShare) {
    ImDrawList& list = p.list();
    Sequence s{seed};
    const float unit = r.height / 720.0f;
    float x = r.x - 20.0f * unit;
    while (x < r.x + r.width) {
        const float w = (50.0f + 90.0f * s.next()) * unit;
        const float h = tallest * (0.35f + 0.65f * s.next());
        const float top = base - h;
        list.AddRectFilled(ImVec2(x, top), ImVec2(x + w + 1.0f, r.y + r.height), colour);
        if (s.next() < 0.35f) {
            // A pitched roof.
            const ImVec2 roof[3] = {ImVec2(x, top + 0.5f), ImVec2(x + w * 0.5f, top - w * 0.3f), ImVec2(x + w + 1.0f, top + 0.5f)};
            list.AddConvexPolyFilled(roof, 3, colour);
        }
        const float cell = 14.0f * unit;
        for (float wy = top + cell; wy + cell < base - 4.0f * unit; wy += cell * 1.6f) {
            for (float wx = x + cell * 0.6f; wx + cell < x + w; wx += cell * 1.4f) {
                if (s.next() < windowShare) {
                    list.AddRectFilled(ImVec2(wx, wy), ImVec2(wx + cell * 0.6f, wy + cell * 0.8f), window);
                }
            }
        }
        x += w + (4.0f + 14.0f * s.next()) * unit;
    }
}

// Darkens a band along a side edge, strongest at the edge and easing to nothing inward
// with a smooth step: a straight ramp starts with a kink the eye reads as a vertical line.
void vignette(ImDrawList& list, float edgeX, float innerX, float top, float bottom, float strongest) {
    constexpr int kBands = 24;
    const auto alphaAt = [strongest](float t) { // t: 0 at the inner end, 1 at the edge
        const float s = t * t * (3.0f - 2.0f * t);
        return IM_COL32(0, 0, 0, static_cast<int>(std::lround(strongest * s)));
    };
    for (int i = 0; i < kBands; ++i) {
        const float t0 = static_cast<float>(i) / kBands, t1 = static_cast<float>(i + 1) / kBands;
        const float x0 = innerX + (edgeX - innerX) * t0, x1 = innerX + (edgeX - innerX) * t1;
        const ImU32 a = alphaAt(t0), b = alphaAt(t1);
        const float left = std::min(x0, x1), right = std::max(x0, x1);
        const ImU32 atLeft = x0 < x1 ? a : b, atRight = x0 < x1 ? b : a;
        list.AddRectFilledMultiColor(ImVec2(left, top), ImVec2(right, bottom), atLeft, atRight, atRight, atLeft);
    }
}

} // namespace

MenuBackdrop::Disc MenuBackdrop::moonOf(const Rect& r) {
    Disc d;
    d.radius = std::max(std::min(r.height * 0.11f, r.width * 0.12f), 0.0f);
    d.centre = Vec2(r.x + r.width * 0.78f, r.y + r.height * 0.3f);
    return d;
}

float MenuBackdrop::vignetteOf(const Rect& r) {
    // A quarter of the smaller side, narrowed where the moon comes nearer the right edge.
    const Disc moon = moonOf(r);
    const float clear = r.x + r.width - (moon.centre.x + moon.radius * 1.1f);
    return std::max(std::min(std::min(r.width, r.height) * 0.25f, clear), 0.0f);
}

void MenuBackdrop::draw(UiPainter& p, const Rect& r) {
    ImDrawList& list = p.list();
    const ImVec2 a = UiPainter::min(r), b = UiPainter::max(r);
    const float horizon = r.y + r.height * 0.72f;
    // Sky: night blue above, a dull ember glow at the horizon.
    list.AddRectFilledMultiColor(a, ImVec2(b.x, horizon), IM_COL32(14, 18, 30, 255), IM_COL32(14, 18, 30, 255),
                                 IM_COL32(86, 38, 30, 255), IM_COL32(86, 38, 30, 255));
    list.AddRectFilled(ImVec2(a.x, horizon - 1.0f), b, IM_COL32(14, 12, 14, 255));
    // The moon, low and red, with its haze.
    const Disc disc = moonOf(r);
    const ImVec2 moon(disc.centre.x, disc.centre.y);
    const float radius = disc.radius;
    for (int i = 6; i >= 1; --i) {
        list.AddCircleFilled(moon, radius * (1.0f + 0.35f * static_cast<float>(i)), IM_COL32(220, 90, 60, 10), 64);
    }
    p.disc(moon, radius, IM_COL32(246, 190, 150, 255), IM_COL32(214, 112, 80, 255));
    list.AddCircleFilled(ImVec2(moon.x - radius * 0.3f, moon.y - radius * 0.2f), radius * 0.18f, IM_COL32(200, 120, 96, 90), 24);
    list.AddCircleFilled(ImVec2(moon.x + radius * 0.35f, moon.y + radius * 0.25f), radius * 0.12f, IM_COL32(200, 120, 96, 80), 24);

    skyline(p, r, horizon - r.height * 0.02f, r.height * 0.34f, IM_COL32(30, 26, 34, 255), IM_COL32(140, 96, 60, 120), 7u, 0.08f);
    skyline(p, r, horizon + r.height * 0.04f, r.height * 0.26f, IM_COL32(12, 12, 16, 255), IM_COL32(255, 190, 90, 200), 42u, 0.12f);
    // Mist along the street, thickest at the kerb line and fading both ways.
    const ImU32 clear = IM_COL32(120, 76, 64, 0), mist = IM_COL32(120, 76, 64, 56);
    list.AddRectFilledMultiColor(ImVec2(a.x, horizon - r.height * 0.1f), ImVec2(b.x, horizon), clear, clear, mist, mist);
    list.AddRectFilledMultiColor(ImVec2(a.x, horizon), ImVec2(b.x, horizon + r.height * 0.12f), mist, mist, clear, clear);
    // A vignette draws the eye to the middle.
    const float edge = vignetteOf(r);
    vignette(list, a.x, a.x + edge, a.y, b.y, 120.0f);
    vignette(list, b.x, b.x - edge, a.y, b.y, 120.0f);
}

} // namespace zt
