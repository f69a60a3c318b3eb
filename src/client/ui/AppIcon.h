#pragma once
#include "platform/ui/Rect.h"

namespace zt {

class UiPainter;

// The game's icon, for home screens and the desktop: the menus' town at dusk filling the
// square, and over it a zombie's head in the amber ring of a scope. What matters stays
// inside the middle circle of 80% of the side, so a launcher that crops the icon to a
// circle or a rounded square keeps all of it.
class AppIcon {
public:
    static void draw(UiPainter& painter, const Rect& square);
};

} // namespace zt
