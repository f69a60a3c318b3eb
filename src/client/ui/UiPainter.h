#pragma once
#include <string>

#include <imgui.h>

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace zt {

class UiFonts;

// Drawing helpers the screens share, over one ImGui draw list: rounded boxes with a
// top-to-bottom shade, soft shadows, and text in the game's face with a drop shadow.
class UiPainter {
public:
    UiPainter(ImDrawList& list, const UiFonts& fonts) : list_(list), fonts_(fonts) {}

    ImDrawList& list() { return list_; }
    const UiFonts& fonts() const { return fonts_; }

    // A rounded box shaded from `top` at its top edge to `bottom` at its bottom edge.
    void box(ImVec2 a, ImVec2 b, ImU32 top, ImU32 bottom, float rounding);
    void box(const Rect& r, ImU32 top, ImU32 bottom, float rounding) { box(min(r), max(r), top, bottom, rounding); }
    // A soft dark halo around a box, `spread` pixels wide.
    void shadow(ImVec2 a, ImVec2 b, float rounding, float spread, float strength = 1.0f);
    // A modal panel's face (the pause panel, the controls panel): a dark rounded slab with
    // its shadow and rim and an amber band across its top. `unit`: screen pixels per
    // reference pixel.
    void panel(const Rect& r, float unit);
    // A filled disc shaded from top to bottom.
    void disc(ImVec2 centre, float radius, ImU32 top, ImU32 bottom);

    // Size of one line (or of the wrapped text when `wrap` > 0) at `pixels` high.
    ImVec2 measure(const std::string& text, float pixels, float wrap = 0.0f) const;
    // Text with its top-left corner at `at`; `shadow` pixels of dark offset below it (0:
    // none).
    void text(const std::string& text, ImVec2 at, float pixels, ImU32 colour, float shadow = 0.0f, float wrap = 0.0f);
    // Text placed in `r` by `alignment`, shrunk (down to 60%) to fit the width, wrapped
    // beyond that. Returns the rectangle the text covers.
    Rect textIn(const std::string& text, const Rect& r, float pixels, ImU32 colour, TextAlignment alignment,
                float shadow = 0.0f);

    static ImVec2 min(const Rect& r) { return {r.x, r.y}; }
    static ImVec2 max(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
    // Colour arithmetic on packed colours.
    static ImU32 mix(ImU32 a, ImU32 b, float t);
    static ImU32 alpha(ImU32 c, float factor);
    static ImU32 lighter(ImU32 c, float amount) { return mix(c, (c & IM_COL32_A_MASK) | 0x00FFFFFFu, amount); }
    static ImU32 darker(ImU32 c, float amount) { return mix(c, c & IM_COL32_A_MASK, amount); }

private:
    ImDrawList& list_;
    const UiFonts& fonts_;
};

} // namespace zt
