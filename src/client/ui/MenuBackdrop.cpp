#include "client/ui/MenuBackdrop.h"

#include <algorithm>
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

} // namespace

void MenuBackdrop::draw(UiPainter& p, const Rect& r) {
    ImDrawList& list = p.list();
    const ImVec2 a = UiPainter::min(r), b = UiPainter::max(r);
    const float horizon = r.y + r.height * 0.72f;
    // Sky: night blue above, a dull ember glow at the horizon.
    list.AddRectFilledMultiColor(a, ImVec2(b.x, horizon), IM_COL32(14, 18, 30, 255), IM_COL32(14, 18, 30, 255),
                                 IM_COL32(86, 38, 30, 255), IM_COL32(86, 38, 30, 255));
    list.AddRectFilled(ImVec2(a.x, horizon - 1.0f), b, IM_COL32(14, 12, 14, 255));
    // The moon, low and red, with its haze.
    const ImVec2 moon(r.x + r.width * 0.78f, r.y + r.height * 0.3f);
    const float radius = r.height * 0.11f;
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
    const float edge = std::min(r.width, r.height) * 0.25f;
    list.AddRectFilledMultiColor(a, ImVec2(a.x + edge, b.y), IM_COL32(0, 0, 0, 120), IM_COL32(0, 0, 0, 0),
                                 IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 120));
    list.AddRectFilledMultiColor(ImVec2(b.x - edge, a.y), b, IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 120),
                                 IM_COL32(0, 0, 0, 120), IM_COL32(0, 0, 0, 0));
}

} // namespace zt
