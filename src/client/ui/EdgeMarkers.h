#pragma once
#include <vector>

#include "game/Threat.h"
#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace zt {

class Camera;
class UiPainter;

// Markers at the screen's edge toward the threats the game reports (GameView: a human a
// zombie is upon, a van just struck) that the player cannot see: behind the view or beyond
// its sides. Each is a disc with the threat's icon and an arrow pointing the way to turn,
// placed where the line from the screen's centre toward the threat meets the screen's
// border, kInset (reference pixels) inside it; a marker that would cover one of the HUD's
// controls or counters slides along that border past it. A threat on screen gets no
// marker. Nothing shows while the game is paused.
class EdgeMarkers {
public:
    static constexpr float kInset = 56.0f;  // from the border to a marker's centre
    static constexpr float kRadius = 30.0f; // the disc

    struct Marker {
        Threat::Kind kind = Threat::Kind::HumanAttacked;
        Vec2 centre{0.0f};    // screen pixels, (0, 0) top-left, y downwards
        Vec2 direction{0.0f}; // unit, on the screen, toward the threat
        Rect rect;            // the disc's square
    };

    // The markers for `threats` seen from `camera` on a screen of `screen` pixels, in the
    // threats' order; `unit` scales the inset and the disc (RectLayout::scaleFactor). A disc
    // is kept off each of `keepOut` (screen pixels) where the border leaves room.
    static std::vector<Marker> layout(const Camera& camera, const std::vector<Threat>& threats, Vec2 screen, float unit,
                                      const std::vector<Rect>& keepOut = {});
    // Draws the markers of the running level's ThreatWatch from the main camera.
    static void draw(UiPainter& painter, Engine& engine, Vec2 screen);
};

} // namespace zt
