#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace zt {

// What the page around the game may read of it, as JSON text: the scene, every label and
// button on the screen with its object's name and rectangle, and where the zombies and the
// humans stand on the screen. Rectangles and points are in the window's units (CSS pixels in
// a browser), the ones taps arrive in. While an ad covers the screen its Skip or Close is
// listed among the buttons as "AdSkip" or "AdClose". The page's tests read the HUD and find
// the buttons through it, as a player reads and taps the screen.
//
// "time" is the seconds the game has played (unscaled: pauses count), as its frames saw them;
// "fieldOfView" the main camera's, in degrees (narrower while the scope is up), absent with
// no camera.
//
// {"scene": {"index": 1, "name": "Level1"}, "screen": [w, h], "time": 12.5, "fieldOfView": 60,
//  "texts": [{"name": "goldUI", "text": "15", "rect": [x, y, w, h]}, ...],
//  "buttons": [{"name": "PlayButton", "pressable": true, "rect": [x, y, w, h]}, ...],
//  "zombies": [{"x": 512.0, "y": 300.0, "inView": true}, ...],
//  "humans": [{"x": 200.0, "y": 310.0, "inView": false}, ...]}
class PageProbe {
public:
    static std::string snapshot(Engine& engine, Vec2 screenSize);
};

} // namespace zt
