#pragma once
#include <string>

#include "platform/ui/Rect.h"

namespace zt {

class Animator;
class GameObject;

// Where an animated panel is drawn while its animator slides it. The pause panel's
// animator plays the poses "panel_slide_in" (from above the screen down to its place),
// "panel_slide_out" (back up and away) and "panel_hidden" (off the screen); the phase of
// the pose, 0..1, gives how far along the slide is. The animator runs on real time, so
// the slide plays while the game is paused. Everything below the panel moves with it.
class PanelSlide {
public:
    // Offset in screen pixels from the panel's laid-out rectangle `rect` (0, 0 for any
    // other pose). `phase` outside 0..1 (or NaN) is held to it.
    static Vec2 offset(const std::string& pose, float phase, const Rect& rect);
    // How much of the panel is in, 0..1: what the dimming behind it follows.
    static float presence(const std::string& pose, float phase);
    // The animator of the nearest panel at or above `object` that plays a slide pose, or
    // null.
    static const Animator* sliderOf(const GameObject& object);
    // The offset `object` is drawn at: that of its sliding panel, or (0, 0).
    static Vec2 offsetOf(const GameObject& object, Vec2 screenSize);

    static bool isSlidePose(const std::string& pose);
};

} // namespace zt
