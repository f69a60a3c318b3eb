#pragma once
#include <string>

#include <imgui.h>

#include "platform/ui/Rect.h"

namespace zt {

class UiPainter;

// The game's pictures, drawn as shapes: the scenes name sprites ("crosshair",
// "scope_overlay", "sound_on", "owned", "weapon1", ...) and each is painted into its
// widget's rectangle. The HUD's and menus' own icons (coin, people, zombie, cartridge, lock, play)
// are here too.
class SpriteIcons {
public:
    // Paints the sprite into `r`; false when the name is not one of the game's pictures
    // (the caller then fills the rectangle with the image's colour). `scale` is screen
    // pixels per reference pixel, for line widths.
    static bool draw(UiPainter& painter, const std::string& sprite, const Rect& r, float scale);

    static void crosshair(UiPainter& p, const Rect& r, float scale);
    // The dark mask around the lens, the lens's rim and its reticle over the whole `r`;
    // the lens is centred on `r`, `lens` pixels in radius (ScopeLens decides it).
    static void scope(UiPainter& p, const Rect& r, float scale, float lens);
    // An on/off switch; `blood` draws a drop on the knob, otherwise a speaker.
    static void toggle(UiPainter& p, const Rect& r, bool on, bool blood, float scale);
    static void ownedRibbon(UiPainter& p, const Rect& r, float scale);
    // Weapons 1 to 4 of the shop: shotgun, assault rifle, carbine, sniper rifle.
    static void weapon(UiPainter& p, int which, const Rect& r);

    static void coin(UiPainter& p, ImVec2 centre, float radius);
    static void human(UiPainter& p, ImVec2 centre, float size);
    static void zombie(UiPainter& p, ImVec2 centre, float size);
    // A standing cartridge: brass case, copper bullet.
    static void cartridge(UiPainter& p, ImVec2 centre, float size);
    static void lock(UiPainter& p, ImVec2 centre, float size, ImU32 colour);
    static void play(UiPainter& p, ImVec2 centre, float size, ImU32 colour);
};

} // namespace zt
