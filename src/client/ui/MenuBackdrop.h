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
};

} // namespace zt
