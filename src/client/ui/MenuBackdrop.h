#pragma once
#include "platform/ui/Rect.h"

namespace zt {

class UiPainter;

// The picture behind the menus, the shop, the end screens and the loading screen: the town
// at dusk, a low red moon, rows of dark houses with a few lit windows and mist along the
// street. It fills `r` and is the same every frame for a given size.
class MenuBackdrop {
public:
    static void draw(UiPainter& painter, const Rect& r);

    // Where the moon's disc is in a backdrop filling `r`: up and to the right.
    struct Disc {
        Vec2 centre{0.0f, 0.0f};
        float radius = 0.0f;
    };
    static Disc moonOf(const Rect& r);
    // The width of the darkened band along each side edge: never over the moon's disc, so
    // its face is shaded from top to bottom only.
    static float vignetteOf(const Rect& r);
};

} // namespace zt
