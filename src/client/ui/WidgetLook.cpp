#include "client/ui/WidgetLook.h"

#include <algorithm>
#include <cmath>

#include "game/GameView.h"
#include "game/ObjectNames.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace zt {
namespace {

// Text's own default size: a label left at it was not sized by its scene.
constexpr float kDefaultTextSize = 14.0f;

bool isWhite(const Color& c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

bool named(const GameObject* o, const char* name) { return o && o->name() == name; }

bool inLevelHud(const UiDrawItem& item) {
    // The in-level controls sit on the HUD canvas; menus have none of these names.
    for (const char* n :
         {ObjectNames::kFireButton, ObjectNames::kWeaponButton, ObjectNames::kScopeButton, ObjectNames::kPauseButton}) {
        if (named(item.object, n)) return true;
    }
    return false;
}

// The size a label of a default size takes on a button of that rectangle.
float fittedPixels(const Rect& r) { return std::clamp(r.height * 0.42f, 10.0f, std::max(r.width * 0.3f, 10.0f)); }

} // namespace

WidgetLook::Tone WidgetLook::toneOf(const Engine& engine, const UiDrawItem& item) {
    if (!item.button) return Tone::Secondary;
    if (!item.button->pressable()) return Tone::Locked;
    const GameObject* o = item.object;
    if (!o) return Tone::Secondary;
    if (GameView(engine).pointsPastShopEnd(*item.button)) return Tone::Dimmed;
    if (named(o, ObjectNames::kFireButton)) return Tone::Fire;
    if (inLevelHud(item)) return Tone::Hud;
    if (GameView::isLevelButton(*o)) return Tone::Primary;
    for (const char* n :
         {ObjectNames::kPlayButton, ObjectNames::kBuyButton, ObjectNames::kNextButton, ObjectNames::kResumeButton}) {
        if (named(o, n)) return Tone::Primary;
    }
    // Replay leads where there is no next level to offer (the lose screen).
    if (named(o, ObjectNames::kReplayButton) && !engine.Find(ObjectNames::kNextButton)) return Tone::Primary;
    if (named(o, ObjectNames::kResetButton)) return Tone::Danger;
    if (named(o, ObjectNames::kAdsButton) || named(o, ObjectNames::kVideoButton)) return Tone::Reward;
    return Tone::Secondary;
}

WidgetLook::Shape WidgetLook::shapeOf(const UiDrawItem& item) {
    if (item.object && GameView::isLevelButton(*item.object)) return Shape::Tile;
    const Rect& r = item.rect;
    const float longer = std::max(r.width, r.height);
    if (longer > 0.0f && std::abs(r.width - r.height) <= 0.02f * longer) return Shape::Round;
    return Shape::Rounded;
}

bool WidgetLook::lockedLevel(const UiDrawItem& item) {
    return item.button && item.object && !item.button->pressable() && GameView::isLevelButton(*item.object);
}

bool WidgetLook::greyed(const Engine& engine, const Button& button) {
    return !button.pressable() || GameView(engine).pointsPastShopEnd(button);
}

WidgetLook::Badge WidgetLook::badgeOf(const std::string& name) {
    if (name == ObjectNames::kGoldLabel || name == ObjectNames::kPriceLabel) return Badge::Gold;
    if (name == ObjectNames::kHumansLeftLabel) return Badge::Humans;
    if (name == ObjectNames::kZombiesLeftLabel) return Badge::Zombies;
    if (name == ObjectNames::kLevelLabel) return Badge::Level;
    if (name == ObjectNames::kAmmoLabel) return Badge::Ammo;
    return Badge::None;
}

const Button* WidgetLook::buttonOf(const UiDrawItem& item) {
    if (!item.object) return nullptr;
    if (const Button* b = item.object->GetComponent<Button>()) return b;
    if (item.object->GetComponent<RectLayout>()) return nullptr;
    const Transform* parent = item.object->transform().parent();
    return parent ? parent->gameObject().GetComponent<Button>() : nullptr;
}

const Button* WidgetLook::hostOf(const UiDrawItem& item) {
    if (!item.object || item.button) return nullptr;
    for (const Transform* up = item.object->transform().parent(); up; up = up->parent()) {
        if (const Button* b = up->gameObject().GetComponent<Button>()) return b;
    }
    return nullptr;
}

float WidgetLook::textPixels(const Text& text, const UiDrawItem& item) {
    if (text.fontSize == kDefaultTextSize && buttonOf(item)) return fittedPixels(item.rect);
    const float px = text.fontSize * item.scale;
    return std::isfinite(px) ? std::clamp(px, 4.0f, 400.0f) : 14.0f;
}

TextAlignment WidgetLook::alignmentOf(const Text& text, const UiDrawItem& item) {
    if (text.alignment != TextAlignment::TopLeft || !item.object) return text.alignment;
    const RectLayout* layout = item.object->GetComponent<RectLayout>();
    if (!layout) return buttonOf(item) ? TextAlignment::Center : text.alignment;
    // Pinned by its left edge, its middle or its right edge: the text follows that edge,
    // centred in the rectangle's height.
    const float x = layout->pivot.x;
    if (x < 0.25f) return TextAlignment::Left;
    if (x > 0.75f) return TextAlignment::Right;
    return TextAlignment::Center;
}

bool WidgetLook::hasOwnColour(const Text& text) { return !(text.color == kBlack); }

bool WidgetLook::isTitle(const Text& text) { return text.fontSize >= 48.0f; }

bool WidgetLook::hasOwnColour(const Image& image) { return !isWhite(image.color); }

bool WidgetLook::isCurtain(const UiDrawItem& item, Vec2 screen) {
    if (!item.image || !item.image->blocksClicks || !item.image->sprite.empty() || item.button) return false;
    return item.rect.width >= screen.x * 0.98f && item.rect.height >= screen.y * 0.98f && isWhite(item.image->color);
}

bool WidgetLook::isModalPanel(const UiDrawItem& item, Vec2 screen) {
    return item.image && item.image->blocksClicks && !item.button && !isCurtain(item, screen) &&
           item.image->sprite.empty();
}

} // namespace zt
