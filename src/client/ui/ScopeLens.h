#pragma once
#include <vector>

#include "platform/ui/Rect.h"

namespace zt {

// Where the scope's lens sits on the screen: centred on the view, where the shots go, as
// large as the screen allows (a share of its smaller side), but shrunk where needed so its
// rim keeps clear of the HUD's counter plates: a plate never lies across the rim.
struct ScopeLens {
    // The lens's radius as a share of the screen's smaller side, when nothing is in the way.
    static constexpr float kShare = 0.44f;
    // However crowded the HUD, the lens keeps at least this share of the smaller side.
    static constexpr float kLeastShare = 0.25f;
    // The rim's width and the gap kept between the rim and a plate, in reference pixels.
    static constexpr float kRimWidth = 5.0f;
    static constexpr float kGap = 6.0f;

    Vec2 centre{0.0f, 0.0f};
    float radius = 0.0f;

    // The lens for a screen of `r`, clear of the rectangles in `keepClear`; `unit` is
    // screen pixels per reference pixel. A rectangle the lens's centre lies in is ignored
    // (nothing could clear it).
    static ScopeLens fit(const Rect& r, const std::vector<Rect>& keepClear, float unit);
    // The distance from `p` to the nearest point of `r` (0 inside it).
    static float distance(Vec2 p, const Rect& r);
};

} // namespace zt
