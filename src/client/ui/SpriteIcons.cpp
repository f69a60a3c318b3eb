#include "client/ui/SpriteIcons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <imgui_internal.h>

#include "client/ui/ScopeLens.h"
#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"

namespace zt {
namespace {

constexpr float kPi = 3.14159265f;

ImVec2 centreOf(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A part of a weapon in a box of unit width and 0..1 height: a rectangle or a polygon.
struct Part {
    enum class Finish { Metal, Dark, Wood, Olive };
    Finish finish;
    std::initializer_list<ImVec2> points; // two corners for a rectangle, else the outline
};

ImU32 topOf(Part::Finish f) {
    switch (f) {
    case Part::Finish::Metal: return IM_COL32(112, 120, 134, 255);
    case Part::Finish::Dark: return IM_COL32(70, 75, 86, 255);
    case Part::Finish::Wood: return IM_COL32(168, 104, 54, 255);
    case Part::Finish::Olive: return IM_COL32(118, 130, 80, 255);
    }
    return IM_COL32_WHITE;
}
ImU32 bottomOf(Part::Finish f) { return UiPainter::darker(topOf(f), 0.45f); }

void paint(UiPainter& p, const Part& part, ImVec2 origin, float width, float height) {
    const auto at = [&](ImVec2 q) { return ImVec2(origin.x + q.x * width, origin.y + q.y * height); };
    ImDrawList& list = p.list();
    if (part.points.size() == 2) {
        const ImVec2 a = at(*part.points.begin()), b = at(*(part.points.begin() + 1));
        p.box(a, b, topOf(part.finish), bottomOf(part.finish), std::min(b.y - a.y, b.x - a.x) * 0.18f);
        return;
    }
    ImVec2 outline[12];
    int n = 0;
    for (ImVec2 q : part.points) {
        if (n < 12) outline[n++] = at(q);
    }
    const int first = list.VtxBuffer.Size;
    list.AddConvexPolyFilled(outline, n, topOf(part.finish));
    float top = outline[0].y, bottom = outline[0].y;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, outline[i].y);
        bottom = std::max(bottom, outline[i].y);
    }
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(&list, first, list.VtxBuffer.Size, ImVec2(0, top), ImVec2(0, bottom),
                                                  topOf(part.finish), bottomOf(part.finish));
}

void paintWeapon(UiPainter& p, std::initializer_list<Part> parts, const Rect& box) {
    for (const Part& part : parts) paint(p, part, ImVec2(box.x, box.y), box.width, box.height);
}

void speaker(ImDrawList& list, ImVec2 c, float s, ImU32 colour) {
    list.AddRectFilled(ImVec2(c.x - s * 0.42f, c.y - s * 0.16f), ImVec2(c.x - s * 0.16f, c.y + s * 0.16f), colour);
    const ImVec2 cone[4] = {ImVec2(c.x - s * 0.2f, c.y - s * 0.16f), ImVec2(c.x + s * 0.1f, c.y - s * 0.42f),
                            ImVec2(c.x + s * 0.1f, c.y + s * 0.42f), ImVec2(c.x - s * 0.2f, c.y + s * 0.16f)};
    list.AddConvexPolyFilled(cone, 4, colour);
    list.PathArcTo(ImVec2(c.x + s * 0.1f, c.y), s * 0.3f, -0.9f, 0.9f, 12);
    list.PathStroke(colour, 0, std::max(1.5f, s * 0.09f));
}

void drop(ImDrawList& list, ImVec2 c, float s, ImU32 colour) {
    const float r = s * 0.3f;
    const ImVec2 bulb(c.x, c.y + s * 0.12f);
    list.AddCircleFilled(bulb, r, colour, 24);
    const ImVec2 tip[3] = {ImVec2(c.x, c.y - s * 0.44f), ImVec2(c.x + r * 0.96f, bulb.y - r * 0.28f),
                           ImVec2(c.x - r * 0.96f, bulb.y - r * 0.28f)};
    list.AddConvexPolyFilled(tip, 3, colour);
}

} // namespace

bool SpriteIcons::draw(UiPainter& p, const std::string& sprite, const Rect& r, float scale) {
    if (sprite == "crosshair") crosshair(p, r, scale);
    else if (sprite == "scope_overlay") scope(p, r, scale, ScopeLens::fit(r, {}, scale).radius);
    else if (sprite == "sound_on" || sprite == "sound_off") toggle(p, r, sprite == "sound_on", false, scale);
    else if (sprite == "blood_on" || sprite == "blood_off") toggle(p, r, sprite == "blood_on", true, scale);
    else if (sprite == "owned") ownedRibbon(p, r, scale);
    else if (sprite.size() == 7 && sprite.rfind("weapon", 0) == 0 && sprite[6] >= '1' && sprite[6] <= '4') weapon(p, sprite[6] - '0', r);
    else return false;
    return true;
}

void SpriteIcons::crosshair(UiPainter& p, const Rect& r, float scale) {
    ImDrawList& list = p.list();
    const ImVec2 c = centreOf(r);
    const float s = std::min(r.width, r.height);
    const float gap = s * 0.14f, arm = s * 0.3f, t = std::max(2.0f, 2.2f * scale);
    const auto arms = [&](ImU32 colour, float grow) {
        const float h = t * 0.5f + grow;
        list.AddRectFilled(ImVec2(c.x - gap - arm - grow, c.y - h), ImVec2(c.x - gap + grow, c.y + h), colour);
        list.AddRectFilled(ImVec2(c.x + gap - grow, c.y - h), ImVec2(c.x + gap + arm + grow, c.y + h), colour);
        list.AddRectFilled(ImVec2(c.x - h, c.y - gap - arm - grow), ImVec2(c.x + h, c.y - gap + grow), colour);
        list.AddRectFilled(ImVec2(c.x - h, c.y + gap - grow), ImVec2(c.x + h, c.y + gap + arm + grow), colour);
        list.AddCircleFilled(c, t * 0.7f + grow, colour, 16);
    };
    arms(IM_COL32(0, 0, 0, 150), std::max(1.0f, scale));
    arms(IM_COL32(255, 255, 255, 235), 0.0f);
}

void SpriteIcons::scope(UiPainter& p, const Rect& r, float scale, float lens) {
    ImDrawList& list = p.list();
    const ImVec2 c = centreOf(r);
    const float corner = std::sqrt(r.width * r.width + r.height * r.height) * 0.5f + 4.0f;
    // The mask: one ring from the lens's edge out past the screen's corners.
    list.AddCircle(c, (lens + corner) * 0.5f, IM_COL32(4, 5, 7, 255), 128, corner - lens + 2.0f);
    list.AddCircleFilled(c, lens, IM_COL32(30, 60, 80, 22), 128);
    // The lens darkens toward its rim.
    for (int i = 0; i < 10; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / 10.0f;
        list.AddCircle(c, lens - static_cast<float>(i) * 3.0f * scale, IM_COL32(0, 0, 0, static_cast<int>(150.0f * fade * fade)),
                       128, 3.2f * scale);
    }
    list.AddCircle(c, lens, IM_COL32(28, 30, 34, 255), 128, ScopeLens::kRimWidth * scale);
    const ImU32 ink = IM_COL32(8, 8, 8, 230);
    const float fine = std::max(1.0f, 1.4f * scale), post = std::max(3.0f, 6.0f * scale), inner = lens * 0.22f;
    list.AddLine(ImVec2(c.x - lens, c.y), ImVec2(c.x + lens, c.y), ink, fine);
    list.AddLine(ImVec2(c.x, c.y - lens), ImVec2(c.x, c.y + lens), ink, fine);
    list.AddLine(ImVec2(c.x - lens, c.y), ImVec2(c.x - inner, c.y), ink, post);
    list.AddLine(ImVec2(c.x + inner, c.y), ImVec2(c.x + lens, c.y), ink, post);
    list.AddLine(ImVec2(c.x, c.y + inner), ImVec2(c.x, c.y + lens), ink, post);
    for (int i = 1; i < 5; ++i) {
        const float d = inner * static_cast<float>(i) / 5.0f;
        for (const ImVec2 dot : {ImVec2(c.x - d, c.y), ImVec2(c.x + d, c.y), ImVec2(c.x, c.y - d), ImVec2(c.x, c.y + d)}) {
            list.AddCircleFilled(dot, fine * 1.3f, ink, 8);
        }
    }
    list.AddCircleFilled(c, fine * 1.6f, IM_COL32(220, 30, 30, 240), 12);
}

void SpriteIcons::toggle(UiPainter& p, const Rect& r, bool on, bool blood, float scale) {
    ImDrawList& list = p.list();
    const ImVec2 c = centreOf(r);
    const float h = r.height * 0.62f, w = std::max(r.width * 1.4f, h * 1.9f);
    const ImVec2 a(c.x - w * 0.5f, c.y - h * 0.5f), b(c.x + w * 0.5f, c.y + h * 0.5f);
    p.shadow(a, b, h * 0.5f, 4.0f * scale, 0.8f);
    const ImU32 track = on ? UiPalette::kOn : UiPalette::kOff;
    p.box(a, b, UiPainter::lighter(track, 0.12f), UiPainter::darker(track, 0.25f), h * 0.5f);
    list.AddRect(a, b, IM_COL32(255, 255, 255, 40), h * 0.5f, 0, std::max(1.0f, scale));
    const float knob = h * 0.42f;
    const ImVec2 k(on ? b.x - h * 0.5f : a.x + h * 0.5f, c.y);
    list.AddCircleFilled(ImVec2(k.x, k.y + 1.5f * scale), knob, IM_COL32(0, 0, 0, 80), 32);
    p.disc(k, knob, IM_COL32(255, 255, 255, 255), IM_COL32(214, 218, 224, 255));
    const ImU32 mark = on ? (blood ? UiPalette::kBlood : IM_COL32(40, 48, 60, 255)) : IM_COL32(150, 156, 166, 255);
    if (blood) drop(list, k, knob * 1.25f, mark);
    else speaker(list, k, knob * 1.2f, mark);
    const float px = h * 0.4f;
    const std::string word = on ? "ON" : "OFF";
    const ImVec2 size = p.measure(word, px);
    const float textCentre = on ? (a.x + (k.x - knob)) * 0.5f : ((k.x + knob) + b.x) * 0.5f;
    p.text(word, ImVec2(std::floor(textCentre - size.x * 0.5f), std::floor(c.y - size.y * 0.5f)), px,
           on ? UiPalette::kText : IM_COL32(210, 214, 220, 255), 1.0f * scale);
    if (!on) list.AddLine(ImVec2(k.x - knob * 0.55f, k.y + knob * 0.55f), ImVec2(k.x + knob * 0.55f, k.y - knob * 0.55f),
                          IM_COL32(200, 60, 50, 255), std::max(1.5f, knob * 0.16f));
}

void SpriteIcons::ownedRibbon(UiPainter& p, const Rect& r, float scale) {
    ImDrawList& list = p.list();
    const float pad = r.height * 0.1f;
    const ImVec2 a(r.x + pad * 0.5f, r.y + pad), b(r.x + r.width - pad * 0.5f, r.y + r.height - pad);
    const float h = b.y - a.y;
    p.shadow(a, b, h * 0.3f, 4.0f * scale, 0.8f);
    p.box(a, b, UiPainter::lighter(UiPalette::kOn, 0.1f), UiPainter::darker(UiPalette::kOn, 0.3f), h * 0.3f);
    const float s = h * 0.42f;
    const ImVec2 m(a.x + h * 0.42f, (a.y + b.y) * 0.5f);
    const ImVec2 tick[3] = {ImVec2(m.x - s * 0.45f, m.y), ImVec2(m.x - s * 0.1f, m.y + s * 0.38f),
                            ImVec2(m.x + s * 0.5f, m.y - s * 0.42f)};
    list.AddPolyline(tick, 3, UiPalette::kText, 0, std::max(2.0f, s * 0.24f));
    const Rect words{m.x + s * 0.6f, a.y, b.x - (m.x + s * 0.6f) - h * 0.1f, h};
    p.textIn("OWNED", words, h * 0.56f, UiPalette::kText, TextAlignment::Center, 1.0f * scale);
}

void SpriteIcons::weapon(UiPainter& p, int which, const Rect& r) {
    ImDrawList& list = p.list();
    // The display case: a dark pane with a warm light from below, the light kept inside it.
    const float round = std::min(r.width, r.height) * 0.08f;
    p.shadow(UiPainter::min(r), UiPainter::max(r), round, 10.0f, 0.8f);
    p.box(r, IM_COL32(24, 28, 38, 255), IM_COL32(60, 38, 30, 255), round);
    const float width = std::min(r.width * 0.84f, r.height * 2.5f);
    const float height = width / 2.6f;
    // The parts sit in the upper two thirds of their box: its middle goes a little low.
    const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.6f);
    const Rect box{c.x - width * 0.5f, c.y - height * 0.5f, width, height};
    list.PushClipRect(UiPainter::min(r), UiPainter::max(r), true);
    for (int i = 3; i >= 1; --i) {
        const float k = static_cast<float>(i) / 3.0f;
        list.AddCircleFilled(ImVec2(c.x, c.y + height * 0.3f), width * 0.5f * k, IM_COL32(255, 150, 70, 12), 48);
    }
    list.PopClipRect();
    list.AddRect(UiPainter::min(r), UiPainter::max(r), UiPalette::kPanelEdge, round, 0, 1.0f);
    const ImVec2 floorA(c.x - width * 0.36f, box.y + height * 0.86f), floorB(c.x + width * 0.36f, box.y + height * 0.92f);
    list.AddRectFilled(floorA, floorB, IM_COL32(0, 0, 0, 70), height * 0.04f);
    using F = Part::Finish;
    switch (which) {
    case 1: // pump shotgun
        paintWeapon(p,
                    {{F::Wood, {ImVec2(0.24f, 0.30f), ImVec2(0.0f, 0.38f), ImVec2(0.0f, 0.64f), ImVec2(0.06f, 0.66f), ImVec2(0.26f, 0.52f)}},
                     {F::Metal, {ImVec2(0.22f, 0.26f), ImVec2(0.40f, 0.52f)}},
                     {F::Metal, {ImVec2(0.38f, 0.30f), ImVec2(1.0f, 0.38f)}},
                     {F::Dark, {ImVec2(0.38f, 0.40f), ImVec2(0.88f, 0.48f)}},
                     {F::Wood, {ImVec2(0.56f, 0.37f), ImVec2(0.76f, 0.53f)}},
                     {F::Dark, {ImVec2(0.27f, 0.52f), ImVec2(0.31f, 0.62f)}}},
                    box);
        break;
    case 2: // assault rifle with a wooden stock and a curved magazine
        paintWeapon(p,
                    {{F::Wood, {ImVec2(0.30f, 0.32f), ImVec2(0.02f, 0.38f), ImVec2(0.02f, 0.60f), ImVec2(0.30f, 0.46f)}},
                     {F::Dark, {ImVec2(0.30f, 0.46f), ImVec2(0.37f, 0.46f), ImVec2(0.34f, 0.66f), ImVec2(0.27f, 0.64f)}},
                     {F::Metal, {ImVec2(0.28f, 0.28f), ImVec2(0.64f, 0.46f)}},
                     {F::Dark, {ImVec2(0.46f, 0.46f), ImVec2(0.54f, 0.46f), ImVec2(0.60f, 0.80f), ImVec2(0.51f, 0.84f)}},
                     {F::Dark, {ImVec2(0.62f, 0.26f), ImVec2(0.84f, 0.30f)}},
                     {F::Wood, {ImVec2(0.63f, 0.30f), ImVec2(0.82f, 0.44f)}},
                     {F::Metal, {ImVec2(0.80f, 0.33f), ImVec2(1.0f, 0.37f)}},
                     {F::Dark, {ImVec2(0.94f, 0.24f), ImVec2(0.96f, 0.33f)}}},
                    box);
        break;
    case 3: // carbine: tube stock, carry rail, straight magazine
        paintWeapon(p,
                    {{F::Dark, {ImVec2(0.08f, 0.34f), ImVec2(0.32f, 0.40f)}},
                     {F::Dark, {ImVec2(0.02f, 0.30f), ImVec2(0.14f, 0.58f)}},
                     {F::Dark, {ImVec2(0.33f, 0.46f), ImVec2(0.39f, 0.46f), ImVec2(0.36f, 0.66f), ImVec2(0.29f, 0.64f)}},
                     {F::Metal, {ImVec2(0.30f, 0.28f), ImVec2(0.62f, 0.46f)}},
                     {F::Dark, {ImVec2(0.34f, 0.20f), ImVec2(0.58f, 0.28f)}},
                     {F::Dark, {ImVec2(0.47f, 0.46f), ImVec2(0.55f, 0.46f), ImVec2(0.57f, 0.76f), ImVec2(0.49f, 0.76f)}},
                     {F::Dark, {ImVec2(0.61f, 0.28f), ImVec2(0.86f, 0.44f)}},
                     {F::Metal, {ImVec2(0.85f, 0.33f), ImVec2(1.0f, 0.37f)}},
                     {F::Dark, {ImVec2(0.82f, 0.20f), ImVec2(0.85f, 0.29f)}}},
                    box);
        break;
    default: // sniper rifle: long barrel, thumbhole stock, telescopic sight
        paintWeapon(p,
                    {{F::Olive, {ImVec2(0.02f, 0.34f), ImVec2(0.54f, 0.34f), ImVec2(0.54f, 0.48f), ImVec2(0.30f, 0.50f), ImVec2(0.20f, 0.60f), ImVec2(0.02f, 0.62f)}},
                     {F::Metal, {ImVec2(0.52f, 0.37f), ImVec2(1.0f, 0.41f)}},
                     {F::Dark, {ImVec2(0.40f, 0.48f), ImVec2(0.47f, 0.60f)}},
                     {F::Dark, {ImVec2(0.35f, 0.26f), ImVec2(0.38f, 0.35f)}},
                     {F::Dark, {ImVec2(0.49f, 0.26f), ImVec2(0.52f, 0.35f)}},
                     {F::Dark, {ImVec2(0.28f, 0.18f), ImVec2(0.60f, 0.27f)}},
                     {F::Dark, {ImVec2(0.24f, 0.15f), ImVec2(0.31f, 0.30f)}},
                     {F::Dark, {ImVec2(0.57f, 0.16f), ImVec2(0.64f, 0.29f)}}},
                    box);
        list.AddLine(ImVec2(box.x + width * 0.86f, box.y + height * 0.41f), ImVec2(box.x + width * 0.80f, box.y + height * 0.70f),
                     IM_COL32(60, 64, 72, 255), std::max(2.0f, height * 0.025f));
        list.AddLine(ImVec2(box.x + width * 0.86f, box.y + height * 0.41f), ImVec2(box.x + width * 0.92f, box.y + height * 0.70f),
                     IM_COL32(60, 64, 72, 255), std::max(2.0f, height * 0.025f));
        break;
    }
    // A glint along the top.
    list.AddLine(ImVec2(box.x + width * 0.35f, box.y + height * 0.29f), ImVec2(box.x + width * 0.6f, box.y + height * 0.29f),
                 IM_COL32(255, 255, 255, 60), std::max(1.0f, height * 0.012f));
}

void SpriteIcons::coin(UiPainter& p, ImVec2 c, float radius) {
    ImDrawList& list = p.list();
    list.AddCircleFilled(ImVec2(c.x, c.y + radius * 0.1f), radius, IM_COL32(120, 74, 8, 255), 32);
    p.disc(c, radius, IM_COL32(255, 224, 110, 255), IM_COL32(222, 150, 18, 255));
    list.AddCircle(c, radius * 0.7f, IM_COL32(176, 108, 10, 255), 32, std::max(1.0f, radius * 0.12f));
    list.PathArcTo(c, radius * 0.84f, kPi * 1.1f, kPi * 1.45f, 10);
    list.PathStroke(IM_COL32(255, 250, 220, 200), 0, std::max(1.0f, radius * 0.12f));
}

void SpriteIcons::human(UiPainter& p, ImVec2 c, float s) {
    const ImU32 top = UiPainter::lighter(UiPalette::kHuman, 0.2f), bottom = UiPainter::darker(UiPalette::kHuman, 0.2f);
    p.disc(ImVec2(c.x, c.y - s * 0.24f), s * 0.19f, top, bottom);
    p.box(ImVec2(c.x - s * 0.27f, c.y - s * 0.01f), ImVec2(c.x + s * 0.27f, c.y + s * 0.44f), top, bottom, s * 0.2f);
}

void SpriteIcons::zombie(UiPainter& p, ImVec2 c, float s) {
    ImDrawList& list = p.list();
    const ImVec2 a(c.x - s * 0.36f, c.y - s * 0.42f), b(c.x + s * 0.36f, c.y + s * 0.4f);
    p.box(a, b, UiPainter::lighter(UiPalette::kZombie, 0.15f), UiPainter::darker(UiPalette::kZombie, 0.35f), s * 0.22f);
    const ImU32 socket = IM_COL32(20, 30, 14, 255);
    list.AddCircleFilled(ImVec2(c.x - s * 0.15f, c.y - s * 0.1f), s * 0.11f, socket, 12);
    list.AddCircleFilled(ImVec2(c.x + s * 0.15f, c.y - s * 0.06f), s * 0.085f, socket, 12);
    list.AddCircleFilled(ImVec2(c.x - s * 0.15f, c.y - s * 0.1f), s * 0.04f, IM_COL32(255, 60, 40, 255), 8);
    list.AddCircleFilled(ImVec2(c.x + s * 0.15f, c.y - s * 0.06f), s * 0.035f, IM_COL32(255, 60, 40, 255), 8);
    const ImVec2 mouth[5] = {ImVec2(c.x - s * 0.2f, c.y + s * 0.2f), ImVec2(c.x - s * 0.1f, c.y + s * 0.14f),
                             ImVec2(c.x, c.y + s * 0.22f), ImVec2(c.x + s * 0.1f, c.y + s * 0.14f),
                             ImVec2(c.x + s * 0.2f, c.y + s * 0.21f)};
    list.AddPolyline(mouth, 5, socket, 0, std::max(1.0f, s * 0.06f));
}

void SpriteIcons::cartridge(UiPainter& p, ImVec2 c, float s) {
    const float half = s * 0.14f;
    // The bullet: a rounded cap over the case's mouth.
    p.box(ImVec2(c.x - half * 0.85f, c.y - s * 0.42f), ImVec2(c.x + half * 0.85f, c.y - s * 0.08f),
          IM_COL32(236, 150, 96, 255), IM_COL32(170, 84, 40, 255), half * 0.85f);
    p.box(ImVec2(c.x - half, c.y - s * 0.14f), ImVec2(c.x + half, c.y + s * 0.4f), IM_COL32(255, 222, 120, 255),
          IM_COL32(196, 140, 30, 255), s * 0.03f);
    // Its rim.
    p.list().AddRectFilled(ImVec2(c.x - half * 1.2f, c.y + s * 0.34f), ImVec2(c.x + half * 1.2f, c.y + s * 0.42f),
                           IM_COL32(150, 104, 20, 255), s * 0.02f);
}

void SpriteIcons::lock(UiPainter& p, ImVec2 c, float s, ImU32 colour) {
    ImDrawList& list = p.list();
    list.PathArcTo(ImVec2(c.x, c.y - s * 0.1f), s * 0.21f, kPi, 2.0f * kPi, 16);
    list.PathLineTo(ImVec2(c.x + s * 0.21f, c.y + s * 0.02f));
    list.PathStroke(colour, 0, std::max(2.0f, s * 0.09f));
    list.AddLine(ImVec2(c.x - s * 0.21f, c.y - s * 0.1f), ImVec2(c.x - s * 0.21f, c.y + s * 0.02f), colour, std::max(2.0f, s * 0.09f));
    p.box(ImVec2(c.x - s * 0.32f, c.y - s * 0.02f), ImVec2(c.x + s * 0.32f, c.y + s * 0.4f), colour,
          UiPainter::darker(colour, 0.25f), s * 0.07f);
    const ImU32 hole = IM_COL32(20, 22, 26, 255);
    list.AddCircleFilled(ImVec2(c.x, c.y + s * 0.14f), s * 0.06f, hole, 12);
    list.AddRectFilled(ImVec2(c.x - s * 0.025f, c.y + s * 0.14f), ImVec2(c.x + s * 0.025f, c.y + s * 0.28f), hole);
}

void SpriteIcons::play(UiPainter& p, ImVec2 c, float s, ImU32 colour) {
    const ImVec2 tri[3] = {ImVec2(c.x - s * 0.3f, c.y - s * 0.38f), ImVec2(c.x + s * 0.42f, c.y),
                           ImVec2(c.x - s * 0.3f, c.y + s * 0.38f)};
    p.list().AddConvexPolyFilled(tri, 3, colour);
}

} // namespace zt
