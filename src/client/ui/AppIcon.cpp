/*
 * Paints from the back forwards: the backdrop, a translucent dark disc, the ring with its ticks,
 * then the zombie's head. All but the backdrop are sized from the square's shorter side, so they
 * stay round and centred in an uneven rectangle.
 */
#include "client/ui/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "client/ui/MenuBackdrop.h"
#include "client/ui/SpriteIcons.h"
#include "client/ui/UiPainter.h"
#include "client/ui/UiPalette.h"

namespace zt {

void AppIcon::draw(UiPainter& p, const Rect& square) {
    ImDrawList& list = p.list();
    const float s = std::min(square.width, square.height);
    const ImVec2 c(square.x + square.width * 0.5f, square.y + square.height * 0.5f);
    MenuBackdrop::draw(p, square);
    // The night closes in around the ring, so the head reads at launcher sizes.
    list.AddCircleFilled(c, s * 0.4f, IM_COL32(6, 8, 12, 120), 64);

    const float ring = s * 0.33f, width = std::max(2.0f, s * 0.035f);
    // The wider dark circle goes first and shows as a rim on both sides of the amber one: at a
    // side of 500 the widths are 23.5 and 17.5.
    list.AddCircle(c, ring, IM_COL32(0, 0, 0, 140), 64, width + std::max(2.0f, s * 0.012f));
    list.AddCircle(c, ring, UiPalette::kAccent, 64, width);
    // The scope's four ticks, from the ring inwards.
    const float tick = s * 0.07f;
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.5707963f;
        const ImVec2 d(std::cos(a), std::sin(a));
        list.AddLine(ImVec2(c.x + d.x * (ring + width * 0.5f), c.y + d.y * (ring + width * 0.5f)),
                     ImVec2(c.x + d.x * (ring - tick), c.y + d.y * (ring - tick)), UiPalette::kAccentTop, width);
    }
    SpriteIcons::zombie(p, ImVec2(c.x, c.y + s * 0.01f), s * 0.5f);
}

} // namespace zt
