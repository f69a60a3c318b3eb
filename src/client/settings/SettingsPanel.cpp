/*
 * Draws the player's settings as an ImGui panel over the game, and finds where on the game's own
 * screens the button that leads to it belongs. layout() turns a screen size into rectangles at one
 * scale; draw() paints into those rectangles and lays invisible ImGui buttons over them, so what
 * is seen and what takes a press come from the same numbers. Edits go through SettingsRow straight
 * into the caller's settings. Nothing is stored here: the returned Outcome tells the caller when
 * to apply and when to save. drawEntry() only reports its press, and the panel stays closed until
 * open() is called.
 */
#include "client/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "client/ClientInput.h"
#include "client/ui/GameButton.h"
#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"
#include "game/GameView.h"
#include "game/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

namespace zt {
namespace {

// Searches the UI system's draw list, so an object absent from that list has no rectangle here.
// The first item with the name wins, and items on a world-space canvas are passed over even when
// the name fits.
std::optional<Rect> rectOf(const Engine& engine, Vec2 screenSize, const std::string& objectName) {
    for (const UiDrawItem& item : UiSystem::drawList(engine, screenSize)) {
        if (item.object && item.object->name() == objectName && !(item.canvas && item.canvas->renderMode == CanvasMode::World)) {
            return item.rect;
        }
    }
    return std::nullopt;
}

// The panel's measures in reference pixels (RectLayout's 1280 x 720 screen).
constexpr float kWidth = 1040.0f, kPad = 32.0f, kTitle = 70.0f, kColumnGap = 48.0f;
// The columns are stacked from kRow and kHeading, so changing either also changes the panel's
// height and, through it, the scale that layout() picks.
constexpr float kRow = 52.0f, kHeading = 40.0f, kButtons = 60.0f, kButtonsGap = 22.0f;
constexpr float kLabelPx = 20.0f, kHeadingPx = 17.0f, kTitlePx = 40.0f, kValueW = 72.0f;
constexpr float kSwitchW = 76.0f, kSwitchH = 34.0f, kTrackH = 12.0f;
// The windows serve only as carriers for a draw list and buttons: no background, no frame, nothing
// written to ImGui's settings file. draw() takes NoFocusOnAppearing out again for the panel
// itself.
constexpr ImGuiWindowFlags kLayerFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse |
                                         ImGuiWindowFlags_NoFocusOnAppearing;

// Sums unscaled heights. The left column has one heading and six rows, 40 + 6 * 52 = 352; the
// right has two headings and three rows, 236, or 288 with the vibration switch. The left one
// therefore decides the panel's height either way.
float columnHeight(const std::vector<SettingsRow>& rows, int column) {
    float h = 0.0f;
    for (const SettingsRow& r : rows) {
        if (r.column == column) h += r.kind == SettingsRow::Kind::Heading ? kHeading : kRow;
    }
    return h;
}

// A slider: a dark groove, the amber share up to the knob, the knob, and its value.
void drawSlider(UiPainter& p, const SettingsPanel::Layout::Row& row, float t, const std::string& value, bool hot, float u) {
    const Rect& r = row.track;
    ImDrawList& list = p.list();
    const float rounding = r.height * 0.5f;
    list.AddRectFilled(ImVec2(r.x - 2.0f * u, r.y - 2.0f * u), ImVec2(r.x + r.width + 2.0f * u, r.y + r.height + 2.0f * u),
                       IM_COL32(0, 0, 0, 150), rounding + 2.0f * u);
    p.box(r, IM_COL32(26, 30, 38, 240), IM_COL32(40, 46, 58, 240), rounding);
    const float knobX = r.x + r.width * t;
    // The amber part is never narrower than the groove is high, so its rounded ends keep their
    // shape at t = 0, where the knob covers it.
    p.box(ImVec2(r.x, r.y), ImVec2(std::max(knobX, r.x + r.height), r.y + r.height), UiPalette::kAccentTop, UiPalette::kAccent,
          rounding);
    list.AddRect(UiPainter::min(r), UiPainter::max(r), UiPalette::kPanelEdge, rounding, 0, std::max(1.0f, u));
    const ImVec2 knob(knobX, r.y + r.height * 0.5f);
    // When hot, the radius is 1.25 times the groove's height, 15 units for a 12-unit groove.
    // layout() insets the track by exactly this much, so the two factors must change together.
    const float radius = r.height * (hot ? 1.25f : 1.1f);
    list.AddCircleFilled(ImVec2(knob.x, knob.y + 1.5f * u), radius, IM_COL32(0, 0, 0, 90), 32);
    p.disc(knob, radius, IM_COL32(255, 255, 255, 255), IM_COL32(214, 218, 224, 255));
    const Rect valueRect{row.control.x + row.control.width - kValueW * u, row.rect.y, kValueW * u, row.rect.height};
    p.textIn(value, valueRect, kLabelPx * u, UiPalette::kGold, TextAlignment::Right, 1.5f * u);
}

// An on/off switch in the options screen's colours.
void drawSwitch(UiPainter& p, const Rect& r, bool on, bool hot, float u) {
    ImDrawList& list = p.list();
    const float h = r.height, rounding = h * 0.5f;
    p.shadow(UiPainter::min(r), UiPainter::max(r), rounding, 4.0f * u, 0.8f);
    ImU32 track = on ? UiPalette::kOn : UiPalette::kOff;
    if (hot) track = UiPainter::lighter(track, 0.1f);
    p.box(r, UiPainter::lighter(track, 0.12f), UiPainter::darker(track, 0.25f), rounding);
    list.AddRect(UiPainter::min(r), UiPainter::max(r), IM_COL32(255, 255, 255, 40), rounding, 0, std::max(1.0f, u));
    const float knob = h * 0.4f;
    const ImVec2 k(on ? r.x + r.width - rounding : r.x + rounding, r.y + rounding);
    list.AddCircleFilled(ImVec2(k.x, k.y + 1.5f * u), knob, IM_COL32(0, 0, 0, 80), 32);
    p.disc(k, knob, IM_COL32(255, 255, 255, 255), IM_COL32(214, 218, 224, 255));
    // The word gets the space the knob leaves free. On a switch of 76 by 34 units the knob's
    // radius is 13.6 and its centre lies 17 from the end, so either word has 76 - 17 - 13.6 = 45.4
    // units.
    const Rect words = on ? Rect{r.x, r.y, k.x - knob - r.x, h} : Rect{k.x + knob, r.y, r.x + r.width - k.x - knob, h};
    p.textIn(on ? "ON" : "OFF", words, h * 0.4f, on ? UiPalette::kText : IM_COL32(210, 214, 220, 255), TextAlignment::Center,
             1.0f * u);
}

} // namespace

std::optional<Rect> SettingsPanel::entryRect(const Engine& engine, Vec2 screenSize) {
    const GameView game(engine);
    if (game.optionsScreen()) {
        const std::optional<Rect> reset = rectOf(engine, screenSize, ObjectNames::kResetButton);
        if (!reset) return std::nullopt;
        Rect r = *reset;
        // A reset button at y = 300 and 60 high puts this one at 300 + 80 = 380, leaving a gap of
        // a third of the height, 20, between them.
        r.y += r.height * 4.0f / 3.0f; // the options screen's own spacing
        return r;
    }
    // Paused means a time scale of exactly 0; a level running at any other speed gets no button.
    if (game.inLevel() && engine.time().timeScale() == 0.0f) {
        const std::optional<Rect> panel = rectOf(engine, screenSize, ObjectNames::kPausePanel);
        if (!panel) return std::nullopt;
        // Between the panel's title at its top and its resume button at its bottom; never
        // taller or narrower than the resume button, so on an upright panel it is one more
        // row of the column, its caption the size of the others.
        Rect r;
        r.width = panel->width * 0.5f;
        r.height = panel->height * 0.17f;
        // Without a resume button in the draw list the shares of the pause panel stand as they
        // are.
        if (const std::optional<Rect> resume = rectOf(engine, screenSize, ObjectNames::kResumeButton)) {
            r.width = std::max(r.width, resume->width);
            r.height = std::min(r.height, resume->height);
        }
        // Centred across the panel, with its middle at 46% of the panel's height. For a panel of
        // 400 by 500 and a resume button of 240 by 70, the size becomes 240 by 70, placed 80 from
        // the panel's left and 230 - 35 = 195 from its top.
        r.x = panel->x + (panel->width - r.width) * 0.5f;
        r.y = panel->y + panel->height * 0.46f - r.height * 0.5f;
        return r;
    }
    return std::nullopt;
}

bool SettingsPanel::drawEntry(const Rect& rect, const UiFonts& fonts) {
    ImGui::SetNextWindowPos(UiPainter::min(rect));
    // ImGui takes a window size of 0 as a request to fit the contents, hence the floor of 1.
    ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // ImGui's default minimum size would otherwise enlarge a small window beyond the button's
    // rectangle.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));
    bool pressed = false;
    if (ImGui::Begin("##controls-entry", nullptr, kLayerFlags)) {
        pressed = GameButton::draw("##controls", rect, "CONTROLS", GameButton::Tone::Secondary, fonts);
    }
    // ImGui wants End() whatever Begin() returned, and the pop count has to match the three pushes
    // above.
    ImGui::End();
    ImGui::PopStyleVar(3);
    return pressed;
}

SettingsPanel::Layout SettingsPanel::layout(Vec2 screen, bool vibrationOffered) {
    Layout l;
    const std::vector<SettingsRow> rows = SettingsRow::rows(vibrationOffered);
    const float columns = std::max(columnHeight(rows, 0), columnHeight(rows, 1));
    // In reference pixels this comes to 32 + 70 + 352 + 22 + 60 + 32 = 568. The title starts only
    // half a pad down, so the other half adds to the gap above the buttons.
    const float height = kPad + kTitle + columns + kButtonsGap + kButtons + kPad;
    // A size that is not finite counts as 0, as a negative one does, so no NaN or infinity reaches
    // the rectangles.
    const float w = std::isfinite(screen.x) ? std::max(screen.x, 0.0f) : 0.0f;
    const float h = std::isfinite(screen.y) ? std::max(screen.y, 0.0f) : 0.0f;
    // The layout's scale, made smaller where the whole panel would not fit on the screen.
    float u = std::min({RectLayout::scaleFactor(Vec2(w, h)), w * 0.96f / kWidth, h * 0.96f / height});
    // Written as a negated test so that a NaN scale also ends at 0, where the rectangles collapse
    // to nothing instead of turning inside out. On an 800 by 600 screen the width is the tighter
    // limit: 800 * 0.96 / 1040 = 0.738 against 600 * 0.96 / 568 = 1.014.
    if (!(u > 0.0f)) u = 0.0f;
    l.unit = u;
    l.panel = Rect{(w - kWidth * u) * 0.5f, (h - height * u) * 0.5f, kWidth * u, height * u};
    l.title = Rect{l.panel.x, l.panel.y + kPad * u * 0.5f, l.panel.width, kTitle * u};
    // Each column is (1040 - 64 - 48) / 2 = 464 units wide before scaling.
    const float columnW = (kWidth - 2.0f * kPad - kColumnGap) * 0.5f * u;
    // One running height per column: rows of the two columns may be mixed in the list, and only
    // the order within a column matters.
    float y[2] = {l.title.y + l.title.height, l.title.y + l.title.height};
    for (const SettingsRow& r : rows) {
        // The clamp keeps the index inside y[], whatever column a row names.
        const int c = std::clamp(r.column, 0, 1);
        const float x = l.panel.x + kPad * u + static_cast<float>(c) * (columnW + kColumnGap * u);
        const bool heading = r.kind == SettingsRow::Kind::Heading;
        Layout::Row row{r, Rect{x, y[c], columnW, (heading ? kHeading : kRow) * u}, {}, {}, {}};
        y[c] += row.rect.height;
        const Rect& rr = row.rect;
        if (heading) {
            row.label = rr;
        } else if (r.kind == SettingsRow::Kind::Slider) {
            // Words on the left half; the bar and its value on the right, the whole height
            // of the row taking presses.
            row.label = Rect{rr.x, rr.y, rr.width * 0.48f, rr.height};
            row.control = Rect{rr.x + rr.width * 0.5f, rr.y, rr.width * 0.5f, rr.height};
            const float knob = kTrackH * 1.25f * u;
            // The track stops one hot-knob radius short of each end of its space, so the knob
            // stays clear of the label and the value at 0 and 1. Of the control's 232 units, 72 go
            // to the value and 30 to the knob, which leaves 130.
            row.track = Rect{row.control.x + knob, rr.y + (rr.height - kTrackH * u) * 0.5f,
                             std::max(row.control.width - kValueW * u - 2.0f * knob, 0.0f), kTrackH * u};
        } else {
            row.control = Rect{rr.x + rr.width - kSwitchW * u, rr.y + (rr.height - kSwitchH * u) * 0.5f, kSwitchW * u, kSwitchH * u};
            row.label = Rect{rr.x, rr.y, rr.width - row.control.width - 12.0f * u, rr.height};
        }
        l.rows.push_back(row);
    }
    const float buttonW = 300.0f * u, buttonY = l.panel.y + l.panel.height - (kPad + kButtons) * u;
    l.reset = Rect{l.panel.x + kPad * u, buttonY, buttonW, kButtons * u};
    l.back = Rect{l.panel.x + l.panel.width - kPad * u - buttonW, buttonY, buttonW, kButtons * u};
    return l;
}

// Input and drawing happen in one pass: a row's edit is made before that row is painted, so its
// new value shows in the same frame.
SettingsPanel::Outcome SettingsPanel::draw(PlayerSettings& s, Vec2 screen, const UiFonts& fonts) {
    Outcome out;
    if (!open_) return out;
    const Layout l = layout(screen, vibrationOffered_);
    const float u = l.unit;
    // One window over the whole screen: the game behind is dimmed, and no press reaches it.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(std::max(screen.x, 1.0f), std::max(screen.y, 1.0f)));
    // Asked for in every frame while open, which keeps this window above the other ImGui windows.
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));
    if (ImGui::Begin("##controls", nullptr, kLayerFlags & ~ImGuiWindowFlags_NoFocusOnAppearing)) {
        UiPainter p(*ImGui::GetWindowDrawList(), fonts);
        p.list().AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(screen.x, screen.y), UiPalette::kDim);
        p.panel(l.panel, u);
        const Rect drawn = p.textIn("CONTROLS", l.title, kTitlePx * u, UiPalette::kText, TextAlignment::Center, 3.0f * u);
        const float ruleW = std::min(drawn.width * 0.5f, 160.0f * u), ruleH = std::max(3.0f, 5.0f * u);
        const float cx = drawn.x + drawn.width * 0.5f, ruleY = drawn.y + drawn.height + 4.0f * u;
        p.list().AddRectFilled(ImVec2(cx - ruleW * 0.5f, ruleY), ImVec2(cx + ruleW * 0.5f, ruleY + ruleH), UiPalette::kAccent,
                               ruleH * 0.5f);

        int index = 0;
        for (const Layout::Row& row : l.rows) {
            const SettingsRow& r = row.row;
            // Each row's button has the same name, so the pushed index is what keeps their ImGui
            // IDs apart. The heading branch leaves early and has to pop its own.
            ImGui::PushID(index++);
            if (r.kind == SettingsRow::Kind::Heading) {
                const Rect words{row.rect.x, row.rect.y + row.rect.height * 0.3f, row.rect.width, row.rect.height * 0.6f};
                p.textIn(r.label, words, kHeadingPx * u, UiPalette::kAccentTop, TextAlignment::Left, 1.0f * u);
                p.list().AddLine(ImVec2(row.rect.x, row.rect.y + row.rect.height - 2.0f * u),
                                 ImVec2(row.rect.x + row.rect.width, row.rect.y + row.rect.height - 2.0f * u),
                                 UiPalette::kPanelEdge, std::max(1.0f, u));
                ImGui::PopID();
                continue;
            }
            p.textIn(r.label, row.label, kLabelPx * u, UiPalette::kText, TextAlignment::Left, 1.5f * u);
            ImGui::SetCursorScreenPos(UiPainter::min(row.control));
            // ImGui does not accept an invisible button of zero size, which a collapsed layout
            // would give.
            const bool pressed = ImGui::InvisibleButton("##control", ImVec2(std::max(row.control.width, 1.0f),
                                                                           std::max(row.control.height, 1.0f)));
            const bool held = ImGui::IsItemActive(), hot = held || ImGui::IsItemHovered();
            if (r.kind == SettingsRow::Kind::Slider) {
                if (held && row.track.width > 0.0f) {
                    // While held, the value follows the mouse even outside the row, so t can fall
                    // below 0 or above 1; setPosition() clamps it. A track starting at 200 and 130
                    // wide gives t = 0.5 for a mouse at 265.
                    const float t = (ImGui::GetIO().MousePos.x - row.track.x) / row.track.width;
                    // setPosition() stands left of the || so that it runs even when changed is
                    // already true.
                    out.changed = r.setPosition(s, t) || out.changed;
                }
                // Let go: the value the bar was left at is kept.
                if (ImGui::IsItemDeactivated()) out.commit = true;
                drawSlider(p, row, r.position(s), r.valueText(s), hot, u);
            } else {
                if (pressed) {
                    r.flip(s);
                    out.changed = out.commit = true;
                }
                drawSwitch(p, row.control, r.on(s), hot, u);
            }
            ImGui::PopID();
        }
        if (GameButton::draw("##reset", l.reset, "RESET TO DEFAULTS", GameButton::Tone::Secondary, fonts)) {
            // Replaces every field, also those without a row on this device, such as vibration
            // when it is not offered. The rows above are already painted, so they show the
            // defaults from the next frame.
            s = PlayerSettings{};
            out.changed = out.commit = true;
        }
        if (GameButton::draw("##back", l.back, "BACK", GameButton::Tone::Primary, fonts)) {
            // The rest of this frame is still drawn and ended as usual; the next call returns at
            // the top.
            open_ = false;
            out.commit = true; // whatever a slider still held is kept
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    return out;
}

} // namespace zt
