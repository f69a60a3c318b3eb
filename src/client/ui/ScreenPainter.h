#pragma once
#include <vector>

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawItem.h"

namespace zt {

class Canvas;
class UiPainter;

// Paints the game's screens from the scenes' widgets (UiSystem::drawList) in the game's
// style: the dusk backdrop behind every screen that is not a level, chunky rounded
// buttons that light up under the pointer and sink when pressed, round touch controls,
// level tiles with locks, HUD counters on plates with their icons, the pause panel over a
// dimmed game following its slide, loading bars, and the scenes' pictures (crosshair,
// scope, switches, owned markers, weapons). World-space canvases are left to the 3D pass.
class ScreenPainter {
public:
    // Where the player's pointer is, for hover and press states.
    struct Pointer {
        Vec2 at{0.0f, 0.0f};
        bool present = false; // over the window and free (not held for looking around)
        bool down = false;    // the primary button or a finger is down
    };

    // `backdrop`: the menus' backdrop already copied onto the screen (BackdropCache), its
    // texture reused for loading screens; null: it is painted here.
    static void draw(UiPainter& painter, Engine& engine, Vec2 screenSize, const Pointer& pointer,
                     ImTextureID backdrop = nullptr);
    // Whether the active scene is drawn over the backdrop: every scene but the levels. The
    // backdrop is opaque and fills the screen, so the world is not drawn under it.
    static bool wantsBackdrop(Engine& engine);

    // A HUD counter's plate and the content (icon or caption, then the number) on it.
    struct Badge {
        Rect plate;
        Rect content;
        float icon = 0.0f; // the icon's size; 0 for the level badge, which has a caption
    };
    // The badge of the counter label `item` laid at `r`.
    static Badge badgeOf(const UiPainter& painter, const UiDrawItem& item, const Rect& r, float unit);
    // The plates of the HUD counters among `items` (UiSystem::drawList) on the screen.
    static std::vector<Rect> badgePlates(const UiPainter& painter, const std::vector<UiDrawItem>& items, Vec2 screenSize);

private:
    struct Context;
    static void drawItem(Context& c, const UiDrawItem& item, const Rect& r);
    static Rect sunkWithHost(const Context& c, const UiDrawItem& item, const Rect& r);
    static void drawButton(Context& c, const UiDrawItem& item, const Rect& r);
    static void drawImage(Context& c, const UiDrawItem& item, const Rect& r);
    static void drawSlider(Context& c, const UiDrawItem& item, const Rect& r);
    static void drawText(Context& c, const UiDrawItem& item, const Rect& r);
    static void drawScreenSprites(Context& c, const Canvas* canvas);
};

} // namespace zt
