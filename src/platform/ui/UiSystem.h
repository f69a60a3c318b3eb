#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiScreen.h"

namespace zt {

class Button;
class SpriteRenderer;
class Text;

// What the client draws and where the player's presses go. Widgets hold state only; the
// client asks for the draw list each frame (after Tick), draws it in order, and hands
// presses back by screen position.
class UiSystem {
public:
    // Every shown widget, in drawing order: root canvases (active, enabled) by sortOrder,
    // ties in hierarchy order; inside a canvas, depth first in child order, a parent
    // before its children. Inactive objects and everything below a disabled canvas are
    // left out. The last item drawn is the topmost.
    static std::vector<UiDrawItem> drawList(const Engine& engine, const UiScreen& screen);

    // The button a press at `point` (screen pixels) reaches: walking the screen-space
    // items from the topmost down, the first pressable button whose rectangle contains the
    // point; an enabled Image with blocksClicks met first stops the walk (nothing). A
    // world-space canvas takes no presses by position.
    static Button* buttonAt(const Engine& engine, Vec2 point, const UiScreen& screen);
    // A player's press at `point`: Click() on buttonAt(). Returns whether a button took it.
    static bool clickAt(const Engine& engine, Vec2 point, const UiScreen& screen);

    // The first active object of that name (or "Parent/Child" path), in creation order,
    // that carries a Button: what a scripted session's `click NAME` presses.
    static Button* findButton(const Engine& engine, const std::string& objectName);
    // The same for a Text label (`expect text NAME`).
    static Text* findText(const Engine& engine, const std::string& objectName);

    // Sprite renderers to draw in the world: enabled, object active, sprite set; in
    // creation order.
    static std::vector<const SpriteRenderer*> sprites(const Engine& engine);

    // Canvases in drawing order (root, active and enabled).
    static std::vector<const Canvas*> rootCanvases(const Engine& engine);
};

} // namespace zt
