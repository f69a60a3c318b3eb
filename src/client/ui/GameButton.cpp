/*
 * An invisible ImGui button takes the input, and its state in this frame picks the colours and the
 * offset of what is then painted over it: shadow, base, face, border and label. No state is kept
 * here between frames.
 */
#include "client/ui/GameButton.h"

#include <algorithm>

#include <imgui.h>

#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"

namespace zt {

bool GameButton::draw(const char* id, const Rect& r, const std::string& label, Tone tone, const UiFonts& fonts) {
    ImGui::SetCursorScreenPos(UiPainter::min(r));
    // ImGui does not accept a zero size for an invisible button, hence the minimum of 1.
    const bool pressed = ImGui::InvisibleButton(id, ImVec2(std::max(r.width, 1.0f), std::max(r.height, 1.0f)));
    // Both queries refer to the last item submitted, so no other item may come between them and
    // the button.
    const bool hovered = ImGui::IsItemHovered(), held = ImGui::IsItemActive();
    const bool primary = tone == Tone::Primary;
    ImU32 top = primary ? UiPalette::kAccentTop : UiPalette::kSteelTop;
    ImU32 bottom = primary ? UiPalette::kAccent : UiPalette::kSteel;
    if (held) {
        top = UiPainter::darker(top, 0.18f);
        bottom = UiPainter::darker(bottom, 0.18f);
    } else if (hovered) {
        top = UiPainter::lighter(top, 0.14f);
        bottom = UiPainter::lighter(bottom, 0.1f);
    }
    UiPainter p(*ImGui::GetWindowDrawList(), fonts);
    // At a height of 64 the unit is 1, the lip 5 and the sink 4, so a held face still leaves 1
    // unit of the base showing below it.
    const float unit = std::max(r.height / 64.0f, 0.5f);
    const float rounding = std::min(r.height * 0.32f, 20.0f * unit);
    const float lip = std::max(2.0f, 5.0f * unit), sink = held ? lip * 0.8f : 0.0f;
    p.shadow(UiPainter::min(r), ImVec2(r.x + r.width, r.y + r.height + lip), rounding, 6.0f * unit, 0.9f);
    const float baseTop = r.y + std::max(r.height - 2.0f * rounding, r.height * 0.5f);
    p.list().AddRectFilled(ImVec2(r.x, baseTop), ImVec2(r.x + r.width, r.y + r.height + lip), UiPainter::darker(bottom, 0.5f),
                           rounding, ImDrawFlags_RoundCornersBottom);
    const Rect face{r.x, r.y + sink, r.width, r.height};
    p.box(face, top, bottom, rounding);
    p.list().AddRect(UiPainter::min(face), UiPainter::max(face), primary ? UiPalette::kAccentEdge : UiPalette::kSteelEdge,
                     rounding, 0, std::max(1.0f, unit));
    p.textIn(label, face, r.height * 0.42f, UiPalette::kText, TextAlignment::Center, 2.0f * unit);
    return pressed;
}

} // namespace zt
