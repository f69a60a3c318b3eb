#include "client/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>

#include "client/ui/UiFonts.h"
#include "client/ui/UiPalette.h"

namespace zt {
namespace {

float channel(ImU32 c, int shift) { return static_cast<float>((c >> shift) & 0xFFu); }

ImU32 pack(float r, float g, float b, float a) {
    const auto part = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return (part(r) << IM_COL32_R_SHIFT) | (part(g) << IM_COL32_G_SHIFT) | (part(b) << IM_COL32_B_SHIFT) |
           (part(a) << IM_COL32_A_SHIFT);
}

} // namespace

ImU32 UiPainter::mix(ImU32 a, ImU32 b, float t) {
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    return pack(lerp(channel(a, IM_COL32_R_SHIFT), channel(b, IM_COL32_R_SHIFT)),
                lerp(channel(a, IM_COL32_G_SHIFT), channel(b, IM_COL32_G_SHIFT)),
                lerp(channel(a, IM_COL32_B_SHIFT), channel(b, IM_COL32_B_SHIFT)),
                lerp(channel(a, IM_COL32_A_SHIFT), channel(b, IM_COL32_A_SHIFT)));
}

ImU32 UiPainter::alpha(ImU32 c, float factor) {
    factor = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
    return pack(channel(c, IM_COL32_R_SHIFT), channel(c, IM_COL32_G_SHIFT), channel(c, IM_COL32_B_SHIFT),
                channel(c, IM_COL32_A_SHIFT) * factor);
}

void UiPainter::box(ImVec2 a, ImVec2 b, ImU32 top, ImU32 bottom, float rounding) {
    if (!(b.x > a.x) || !(b.y > a.y)) return;
    rounding = std::min(rounding, std::min(b.x - a.x, b.y - a.y) * 0.5f);
    const int first = list_.VtxBuffer.Size;
    list_.AddRectFilled(a, b, top, rounding);
    if (top != bottom) {
        // Keeps each vertex's own alpha, so the anti-aliased rim stays soft.
        ImGui::ShadeVertsLinearColorGradientKeepAlpha(&list_, first, list_.VtxBuffer.Size, a, ImVec2(a.x, b.y), top, bottom);
    }
}

void UiPainter::shadow(ImVec2 a, ImVec2 b, float rounding, float spread, float strength) {
    // Rings round the box rather than filled layers under it: the box hides what is under
    // it anyway, and a software renderer pays for every pixel of every layer.
    if (!(spread > 0.0f)) return;
    constexpr int kRings = 3;
    constexpr float kAlpha[kRings] = {0.24f, 0.12f, 0.05f};
    const float band = spread / kRings, drop = spread * 0.3f;
    for (int i = 0; i < kRings; ++i) {
        const float grow = band * (static_cast<float>(i) + 0.5f);
        const int alpha = static_cast<int>(255.0f * std::clamp(kAlpha[i] * strength, 0.0f, 1.0f));
        list_.AddRect(ImVec2(a.x - grow, a.y - grow * 0.6f + drop), ImVec2(b.x + grow, b.y + grow + drop), IM_COL32(0, 0, 0, alpha),
                      rounding + grow, 0, band + 0.5f);
    }
}

void UiPainter::panel(const Rect& r, float unit) {
    const float rounding = 22.0f * unit;
    shadow(min(r), max(r), rounding, 16.0f * unit);
    box(r, IM_COL32(34, 40, 52, 244), IM_COL32(16, 19, 26, 244), rounding);
    list_.AddRect(min(r), max(r), UiPalette::kPanelEdge, rounding, 0, std::max(1.0f, 1.5f * unit));
    // An amber band across the top marks the panel as the game's.
    const float band = 6.0f * unit;
    list_.AddRectFilled(ImVec2(r.x + rounding, r.y), ImVec2(r.x + r.width - rounding, r.y + band), UiPalette::kAccent,
                        band * 0.5f, ImDrawFlags_RoundCornersBottom);
}

void UiPainter::disc(ImVec2 centre, float radius, ImU32 top, ImU32 bottom) {
    if (!(radius > 0.0f)) return;
    const int first = list_.VtxBuffer.Size;
    list_.AddCircleFilled(centre, radius, top, 48);
    if (top != bottom) {
        ImGui::ShadeVertsLinearColorGradientKeepAlpha(&list_, first, list_.VtxBuffer.Size, ImVec2(centre.x, centre.y - radius),
                                                      ImVec2(centre.x, centre.y + radius), top, bottom);
    }
}

ImVec2 UiPainter::measure(const std::string& text, float pixels, float wrap) const {
    ImFont* font = fonts_.pick(pixels);
    return font->CalcTextSizeA(pixels, 1e6f, wrap, text.c_str(), text.c_str() + text.size());
}

void UiPainter::text(const std::string& text, ImVec2 at, float pixels, ImU32 colour, float shadow, float wrap) {
    if (text.empty()) return;
    ImFont* font = fonts_.pick(pixels);
    const char* end = text.c_str() + text.size();
    if (shadow > 0.0f) {
        const ImU32 dark = alpha(IM_COL32(0, 0, 0, 190), channel(colour, IM_COL32_A_SHIFT) / 255.0f);
        list_.AddText(font, pixels, ImVec2(at.x + shadow * 0.5f, at.y + shadow), dark, text.c_str(), end, wrap);
    }
    list_.AddText(font, pixels, at, colour, text.c_str(), end, wrap);
}

Rect UiPainter::textIn(const std::string& text, const Rect& r, float pixels, ImU32 colour, TextAlignment alignment,
                       float shadow) {
    if (text.empty()) return Rect{r.x, r.y, 0.0f, 0.0f};
    ImVec2 extent = measure(text, pixels);
    float wrap = 0.0f;
    if (r.width > 0.0f && extent.x > r.width) {
        const float least = pixels * 0.6f;
        pixels = std::max(pixels * r.width * 0.98f / extent.x, least);
        extent = measure(text, pixels);
        // Wrapped only when even the smallest size does not fit on one line.
        if (extent.x > r.width + 0.5f) {
            wrap = r.width;
            extent = measure(text, pixels, wrap);
        }
    }
    const int index = static_cast<int>(alignment);
    const float column = static_cast<float>(index % 3) * 0.5f, row = static_cast<float>(index / 3) * 0.5f;
    const ImVec2 at(std::floor(r.x + (r.width - extent.x) * column), std::floor(r.y + (r.height - extent.y) * row));
    this->text(text, at, pixels, colour, shadow, wrap);
    return Rect{at.x, at.y, extent.x, extent.y};
}

} // namespace zt
