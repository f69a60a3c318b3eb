#include "client/ui/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/ui/MenuBackdrop.h"
#include "client/ui/PanelSlide.h"
#include "client/ui/ScopeLens.h"
#include "client/ui/SpriteIcons.h"
#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"
#include "client/ui/WidgetLook.h"
#include "game/GameView.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt {

struct ScreenPainter::Context {
    UiPainter& p;
    const Engine& engine;
    Vec2 screen;
    float unit;               // screen pixels per reference pixel
    const Button* hovered;    // the button the pointer is over (the one a press would reach)
    bool down;
    ImTextureID backdrop;      // the painted backdrop, or null
    std::vector<Rect> plates;  // the HUD counters' plates, which the scope's lens keeps clear of
    bool loadingShown = false; // a loading screen already says so
};

namespace {

ImU32 toColour(const Color& c) {
    auto part = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(part(c.r), part(c.g), part(c.b), part(c.a)));
}

Rect moved(const Rect& r, Vec2 by) { return Rect{r.x + by.x, r.y + by.y, r.width, r.height}; }

// How far a chunky button's face stands above its base, and sinks when pressed.
float lipOf(float unit) { return std::max(2.0f, 5.0f * unit); }

struct Shade {
    ImU32 top, bottom, edge;
};

Shade shadeOf(WidgetLook::Tone tone) {
    switch (tone) {
    case WidgetLook::Tone::Primary: return {UiPalette::kAccentTop, UiPalette::kAccent, UiPalette::kAccentEdge};
    case WidgetLook::Tone::Secondary: return {UiPalette::kSteelTop, UiPalette::kSteel, UiPalette::kSteelEdge};
    case WidgetLook::Tone::Danger: return {UiPalette::kDangerTop, UiPalette::kDanger, IM_COL32(255, 160, 140, 90)};
    case WidgetLook::Tone::Reward: return {UiPalette::kRewardTop, UiPalette::kReward, IM_COL32(190, 255, 190, 90)};
    case WidgetLook::Tone::Hud: return {IM_COL32(30, 36, 46, 150), IM_COL32(12, 15, 20, 150), IM_COL32(255, 255, 255, 150)};
    case WidgetLook::Tone::Fire: return {IM_COL32(236, 96, 44, 175), IM_COL32(176, 48, 24, 175), IM_COL32(255, 210, 170, 200)};
    case WidgetLook::Tone::Locked:
    case WidgetLook::Tone::Dimmed: return {UiPalette::kLockedTop, UiPalette::kLocked, IM_COL32(255, 255, 255, 22)};
    }
    return {UiPalette::kSteelTop, UiPalette::kSteel, UiPalette::kSteelEdge};
}

constexpr const char* kLevelCaption = "LEVEL";
constexpr const char* kScopeSprite = "scope_overlay";
// The level badge's caption, as a share of its number's size; the gap between a badge's
// icon (or caption) and its number, and the plate's margins, in reference pixels.
constexpr float kCaptionShare = 0.5f;
constexpr float kBadgeGap = 8.0f, kBadgePadX = 12.0f, kBadgePadY = 4.0f;

bool chunky(WidgetLook::Tone tone) { return tone != WidgetLook::Tone::Hud && tone != WidgetLook::Tone::Fire; }

// Whether a press is under way on this button: the pointer is down over it.
bool pressedNow(const Button* b, const Button* hovered, bool down) {
    return b && b == hovered && down;
}

} // namespace

bool ScreenPainter::wantsBackdrop(Engine& engine) {
    return !GameView(engine).levelScene();
}

void ScreenPainter::draw(UiPainter& p, Engine& engine, Vec2 screen, const Pointer& pointer, ImTextureID backdrop) {
    if (!backdrop && wantsBackdrop(engine)) MenuBackdrop::draw(p, Rect{0.0f, 0.0f, screen.x, screen.y});

    const Button* hovered = pointer.present ? UiSystem::buttonAt(engine, pointer.at, screen) : nullptr;
    Context c{p, engine, screen, std::max(RectLayout::scaleFactor(screen), 0.1f), hovered, pointer.down, backdrop, {}};
    const std::vector<UiDrawItem> items = UiSystem::drawList(engine, screen);
    c.plates = badgePlates(p, items, screen);
    const Canvas* current = nullptr;
    for (const UiDrawItem& item : items) {
        if (!item.canvas || item.canvas->renderMode == CanvasMode::World) continue;
        if (item.canvas != current) {
            current = item.canvas;
            drawScreenSprites(c, current);
        }
        const Vec2 slide = item.object ? PanelSlide::offsetOf(*item.object, screen) : Vec2(0.0f);
        drawItem(c, item, moved(item.rect, slide));
    }
}

ScreenPainter::Badge ScreenPainter::badgeOf(const UiPainter& p, const UiDrawItem& item, const Rect& r, float unit) {
    const Text& text = *item.text;
    const bool level = item.object && WidgetLook::badgeOf(item.object->name()) == WidgetLook::Badge::Level;
    const float px = WidgetLook::textPixels(text, item);
    Badge b;
    b.icon = level ? 0.0f : px * 1.1f;
    const ImVec2 number = p.measure(text.text, px);
    const float lead = level ? p.measure(kLevelCaption, px * kCaptionShare).x : b.icon;
    const float gap = kBadgeGap * unit, padX = kBadgePadX * unit, padY = kBadgePadY * unit;
    const float contentW = lead + gap + number.x;
    const float contentH = std::max(b.icon, number.y);
    const int index = static_cast<int>(WidgetLook::alignmentOf(text, item));
    const float column = static_cast<float>(index % 3) * 0.5f, row = static_cast<float>(index / 3) * 0.5f;
    const float x = r.x + padX + (r.width - 2.0f * padX - contentW) * column;
    const float y = r.y + (r.height - contentH) * row;
    b.content = Rect{x, y, contentW, contentH};
    b.plate = Rect{x - padX, y - padY, contentW + 2.0f * padX, contentH + 2.0f * padY};
    return b;
}

std::vector<Rect> ScreenPainter::badgePlates(const UiPainter& p, const std::vector<UiDrawItem>& items, Vec2 screen) {
    const float unit = std::max(RectLayout::scaleFactor(screen), 0.1f);
    std::vector<Rect> plates;
    for (const UiDrawItem& item : items) {
        if (!item.text || item.text->text.empty() || !item.object) continue;
        if (!item.canvas || item.canvas->renderMode == CanvasMode::World) continue;
        if (WidgetLook::badgeOf(item.object->name()) == WidgetLook::Badge::None) continue;
        const Vec2 slide = PanelSlide::offsetOf(*item.object, screen);
        plates.push_back(badgeOf(p, item, moved(item.rect, slide), unit).plate);
    }
    return plates;
}

void ScreenPainter::drawScreenSprites(Context& c, const Canvas* canvas) {
    for (const SpriteRenderer* s : UiSystem::sprites(c.engine)) {
        const GameObject& o = s->gameObject();
        if (Canvas::rootOf(o) != canvas || !Canvas::chainEnabled(o)) continue;
        const Rect r = RectLayout::rectOf(o, c.screen);
        if (!SpriteIcons::draw(c.p, s->sprite, r, c.unit)) {
            c.p.list().AddRectFilled(UiPainter::min(r), UiPainter::max(r), toColour(s->color), 6.0f * c.unit);
        }
    }
}

void ScreenPainter::drawItem(Context& c, const UiDrawItem& item, const Rect& r) {
    if (item.button && item.image) drawButton(c, item, r);
    else if (item.image) drawImage(c, item, sunkWithHost(c, item, r));
    if (item.slider) drawSlider(c, item, r);
    if (item.text) drawText(c, item, r);
}

Rect ScreenPainter::sunkWithHost(const Context& c, const UiDrawItem& item, const Rect& r) {
    // A picture on a chunky button (an options row's switch) sinks with its face.
    const Button* host = WidgetLook::hostOf(item);
    if (!host || !pressedNow(host, c.hovered, c.down)) return r;
    const GameObject& face = host->gameObject();
    const UiDrawItem faceItem{item.canvas, &face, RectLayout::rectOf(face, c.screen), item.scale,
                              face.GetComponent<Image>(), nullptr, nullptr, host};
    if (!chunky(WidgetLook::toneOf(c.engine, faceItem)) || WidgetLook::shapeOf(faceItem) == WidgetLook::Shape::Round) return r;
    return Rect{r.x, r.y + lipOf(c.unit) * 0.8f, r.width, r.height};
}

void ScreenPainter::drawButton(Context& c, const UiDrawItem& item, const Rect& r) {
    UiPainter& p = c.p;
    ImDrawList& list = p.list();
    const WidgetLook::Tone tone = WidgetLook::toneOf(c.engine, item);
    const WidgetLook::Shape shape = WidgetLook::shapeOf(item);
    Shade shade = shadeOf(tone);
    const bool greyed = tone == WidgetLook::Tone::Locked || tone == WidgetLook::Tone::Dimmed;
    if (!greyed && WidgetLook::hasOwnColour(*item.image)) {
        const ImU32 own = toColour(item.image->color);
        shade = {UiPainter::lighter(own, 0.18f), own, UiPainter::alpha(IM_COL32_WHITE, 0.3f)};
    }
    const bool hover = item.button == c.hovered;
    const bool pressed = pressedNow(item.button, c.hovered, c.down);
    if (pressed) {
        shade.top = UiPainter::darker(shade.top, 0.16f);
        shade.bottom = UiPainter::darker(shade.bottom, 0.16f);
    } else if (hover) {
        shade.top = UiPainter::lighter(shade.top, 0.16f);
        shade.bottom = UiPainter::lighter(shade.bottom, 0.1f);
    }

    if (shape == WidgetLook::Shape::Round) {
        const ImVec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        const float radius = std::min(r.width, r.height) * 0.5f;
        if (chunky(tone)) {
            p.shadow(ImVec2(centre.x - radius, centre.y - radius), ImVec2(centre.x + radius, centre.y + radius), radius,
                     6.0f * c.unit, 0.8f);
        }
        p.disc(centre, radius * (pressed ? 0.96f : 1.0f), shade.top, shade.bottom);
        list.AddCircle(centre, radius - 1.0f, shade.edge, 48, std::max(1.5f, (chunky(tone) ? 1.5f : 3.0f) * c.unit));
        if (tone == WidgetLook::Tone::Fire) {
            // Aiming ticks round the fire button's rim.
            for (int i = 0; i < 4; ++i) {
                const float a = static_cast<float>(i) * 1.5707963f;
                const ImVec2 dir(std::cos(a), std::sin(a));
                list.AddLine(ImVec2(centre.x + dir.x * radius * 0.78f, centre.y + dir.y * radius * 0.78f),
                             ImVec2(centre.x + dir.x * radius * 0.94f, centre.y + dir.y * radius * 0.94f), shade.edge,
                             std::max(2.0f, 3.0f * c.unit));
            }
        }
        return;
    }

    const float rounding = shape == WidgetLook::Shape::Tile ? std::min(r.height * 0.22f, 18.0f * c.unit)
                                                            : std::min(r.height * 0.32f, 20.0f * c.unit);
    const float lip = chunky(tone) ? lipOf(c.unit) : 0.0f;
    const float sink = pressed ? lip * 0.8f : 0.0f;
    const ImVec2 a(r.x, r.y + sink), b(r.x + r.width, r.y + r.height + sink);
    if (chunky(tone)) {
        p.shadow(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height + lip), rounding, 7.0f * c.unit, 0.9f);
        // The base the face stands on: only its lower edge ever shows, so only that is drawn.
        const float baseTop = r.y + std::max(r.height - 2.0f * rounding, r.height * 0.5f);
        list.AddRectFilled(ImVec2(r.x, baseTop), ImVec2(r.x + r.width, r.y + r.height + lip),
                           UiPainter::darker(shade.bottom, 0.5f), rounding, ImDrawFlags_RoundCornersBottom);
    }
    p.box(a, b, shade.top, shade.bottom, rounding);
    // A light catch along the top edge, and the rim.
    list.AddLine(ImVec2(a.x + rounding, a.y + 1.5f * c.unit), ImVec2(b.x - rounding, a.y + 1.5f * c.unit),
                 UiPainter::alpha(IM_COL32_WHITE, greyed ? 0.06f : 0.28f), std::max(1.0f, c.unit));
    list.AddRect(a, b, shade.edge, rounding, 0, std::max(1.0f, c.unit));
    if (WidgetLook::lockedLevel(item)) {
        const float s = std::min(r.width, r.height) * 0.3f;
        SpriteIcons::lock(p, ImVec2(b.x - s * 0.62f, b.y - s * 0.68f), s, IM_COL32(150, 156, 166, 255));
    }
}

void ScreenPainter::drawImage(Context& c, const UiDrawItem& item, const Rect& r) {
    UiPainter& p = c.p;
    ImDrawList& list = p.list();
    const Image& image = *item.image;
    if (image.sprite == kScopeSprite) {
        SpriteIcons::scope(p, r, c.unit, ScopeLens::fit(r, c.plates, c.unit).radius);
        return;
    }
    if (!image.sprite.empty() && SpriteIcons::draw(p, image.sprite, r, c.unit)) return;
    if (WidgetLook::isCurtain(item, c.screen)) {
        if (c.backdrop) list.AddImage(c.backdrop, UiPainter::min(r), UiPainter::max(r), ImVec2(0, 1), ImVec2(1, 0));
        else MenuBackdrop::draw(p, r);
        if (item.object && item.object->GetComponentInChildren<Slider>()) {
            const Rect title{r.x, r.y + r.height * 0.36f, r.width, 90.0f * c.unit};
            p.textIn("LOADING", title, 64.0f * c.unit, UiPalette::kText, TextAlignment::Center, 3.0f * c.unit);
            c.loadingShown = true;
        }
        return;
    }
    if (WidgetLook::isModalPanel(item, c.screen)) {
        const Animator* slide = item.object ? PanelSlide::sliderOf(*item.object) : nullptr;
        const float presence = slide ? PanelSlide::presence(slide->pose(), slide->posePhase()) : 1.0f;
        list.AddRectFilled(ImVec2(0, 0), ImVec2(c.screen.x, c.screen.y), UiPainter::alpha(UiPalette::kDim, presence));
        p.panel(r, c.unit);
        return;
    }
    const ImU32 colour = WidgetLook::hasOwnColour(image) || !image.sprite.empty() ? toColour(image.color) : UiPalette::kPanel;
    const float fill = image.fillAmount();
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        list.AddRectFilled(UiPainter::min(r), ImVec2(r.x + r.width * fill, r.y + r.height), colour);
        return;
    case FillMethod::Vertical:
        list.AddRectFilled(ImVec2(r.x, r.y + r.height * (1.0f - fill)), UiPainter::max(r), colour);
        return;
    case FillMethod::Radial: {
        if (fill <= 0.0f) return;
        const ImVec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        const float start = -3.14159265f * 0.5f;
        list.PathLineTo(centre);
        list.PathArcTo(centre, std::min(r.width, r.height) * 0.5f, start, start + fill * 2.0f * 3.14159265f, 32);
        list.PathFillConvex(colour);
        return;
    }
    case FillMethod::None: break;
    }
    list.AddRectFilled(UiPainter::min(r), UiPainter::max(r), colour, std::min(r.height * 0.2f, 14.0f * c.unit));
}

void ScreenPainter::drawSlider(Context& c, const UiDrawItem& item, const Rect& r) {
    UiPainter& p = c.p;
    ImDrawList& list = p.list();
    const float t = item.slider->normalizedValue();
    const float rounding = r.height * 0.5f;
    list.AddRectFilled(ImVec2(r.x - 2.0f * c.unit, r.y - 2.0f * c.unit), ImVec2(r.x + r.width + 2.0f * c.unit, r.y + r.height + 2.0f * c.unit),
                       IM_COL32(0, 0, 0, 150), rounding + 2.0f * c.unit);
    p.box(r, IM_COL32(26, 30, 38, 240), IM_COL32(40, 46, 58, 240), rounding);
    if (t > 0.0f) {
        const float w = std::max(r.width * t, r.height);
        p.box(ImVec2(r.x, r.y), ImVec2(r.x + w, r.y + r.height), UiPalette::kAccentTop, UiPalette::kAccent, rounding);
        list.AddLine(ImVec2(r.x + rounding, r.y + r.height * 0.3f), ImVec2(r.x + w - rounding, r.y + r.height * 0.3f),
                     IM_COL32(255, 255, 255, 70), std::max(1.0f, r.height * 0.15f));
    }
    list.AddRect(UiPainter::min(r), UiPainter::max(r), UiPalette::kPanelEdge, rounding, 0, std::max(1.0f, c.unit));
    if (item.object && item.object->name().find("Loading") != std::string::npos) {
        const float px = std::max(14.0f * c.unit, r.height * 0.8f);
        const Rect above{r.x, r.y - px * 1.5f, r.width, px * 1.3f};
        if (!c.loadingShown) p.textIn("LOADING", above, px, UiPalette::kText, TextAlignment::Left, 2.0f * c.unit);
        p.textIn(std::to_string(static_cast<int>(std::round(t * 100.0f))) + "%", above, px, UiPalette::kGold,
                 TextAlignment::Right, 2.0f * c.unit);
    }
}

void ScreenPainter::drawText(Context& c, const UiDrawItem& item, const Rect& laid) {
    const Text& text = *item.text;
    if (text.text.empty()) return;
    UiPainter& p = c.p;
    Rect r = laid;
    const Button* owner = WidgetLook::buttonOf(item);
    bool roundOwner = false;
    if (owner) {
        const GameObject& face = owner->gameObject();
        const UiDrawItem faceItem{item.canvas, &face, r, item.scale, face.GetComponent<Image>(), nullptr, nullptr, owner};
        roundOwner = WidgetLook::shapeOf(faceItem) == WidgetLook::Shape::Round;
        // The caption sinks with its chunky button's face.
        if (pressedNow(owner, c.hovered, c.down) && chunky(WidgetLook::toneOf(c.engine, faceItem)) && !roundOwner) {
            r.y += lipOf(c.unit) * 0.8f;
        }
    }
    float px = WidgetLook::textPixels(text, item);
    const TextAlignment alignment = WidgetLook::alignmentOf(text, item);
    if (roundOwner) {
        // Inside the disc: the middle of its width, a little smaller.
        px = std::min(px, r.height * 0.26f);
        r = Rect{r.x + r.width * 0.11f, r.y, r.width * 0.78f, r.height};
    } else if (owner) {
        // Clear of its button's rounded sides: a long caption shrinks to the face's inside,
        // never to its edge.
        const float side = std::min(r.width * 0.06f, 10.0f * c.unit);
        r = Rect{r.x + side, r.y, r.width - 2.0f * side, r.height};
    }
    ImU32 colour = UiPalette::kText;
    if (WidgetLook::hasOwnColour(text)) colour = toColour(text.color);
    else if (owner && WidgetLook::greyed(c.engine, *owner)) colour = UiPalette::kTextDim;
    const float shadow = std::max(1.0f, (WidgetLook::isTitle(text) ? 3.0f : 2.0f) * c.unit);

    const WidgetLook::Badge badge = item.object ? WidgetLook::badgeOf(item.object->name()) : WidgetLook::Badge::None;
    if (badge == WidgetLook::Badge::None) {
        const Rect drawn = p.textIn(text.text, r, px, colour, alignment, shadow);
        if (WidgetLook::isTitle(text)) {
            const float w = std::min(drawn.width * 0.5f, 160.0f * c.unit), h = std::max(3.0f, 5.0f * c.unit);
            const float cx = drawn.x + drawn.width * 0.5f, y = drawn.y + drawn.height + 4.0f * c.unit;
            p.list().AddRectFilled(ImVec2(cx - w * 0.5f, y), ImVec2(cx + w * 0.5f, y + h), UiPalette::kAccent, h * 0.5f);
        }
        return;
    }

    // A HUD counter: its icon and number on a plate, placed as the label's alignment says.
    const bool level = badge == WidgetLook::Badge::Level;
    const Badge b = badgeOf(p, item, r, c.unit);
    const ImVec2 a = UiPainter::min(b.plate), z = UiPainter::max(b.plate);
    p.box(a, z, UiPainter::lighter(UiPalette::kPlate, 0.06f), UiPalette::kPlate, (z.y - a.y) * 0.5f);
    p.list().AddRect(a, z, UiPalette::kPanelEdge, (z.y - a.y) * 0.5f, 0, std::max(1.0f, c.unit));
    const float x = b.content.x, y = b.content.y, contentH = b.content.height, icon = b.icon;
    const std::string caption = level ? kLevelCaption : "";
    const float captionPx = px * kCaptionShare;
    const ImVec2 number = p.measure(text.text, px);
    const ImVec2 captionSize = level ? p.measure(caption, captionPx) : ImVec2(0, 0);
    const float gap = kBadgeGap * c.unit;
    const ImVec2 mid(x + icon * 0.5f, y + contentH * 0.5f);
    switch (badge) {
    case WidgetLook::Badge::Gold: SpriteIcons::coin(p, mid, icon * 0.42f); break;
    case WidgetLook::Badge::Humans: SpriteIcons::human(p, mid, icon); break;
    case WidgetLook::Badge::Zombies: SpriteIcons::zombie(p, mid, icon); break;
    case WidgetLook::Badge::Ammo: SpriteIcons::cartridge(p, mid, icon); break;
    case WidgetLook::Badge::Level:
        p.text(caption, ImVec2(x, std::floor(y + (contentH - captionSize.y) * 0.5f)), captionPx, UiPalette::kAccentTop, shadow * 0.6f);
        break;
    case WidgetLook::Badge::None: break;
    }
    const float numberX = x + (level ? captionSize.x : icon) + gap;
    const ImU32 tint = WidgetLook::hasOwnColour(text) ? colour : (badge == WidgetLook::Badge::Gold ? UiPalette::kGold : UiPalette::kText);
    p.text(text.text, ImVec2(std::floor(numberX), std::floor(y + (contentH - number.y) * 0.5f)), px, tint, shadow);
}

} // namespace zt
