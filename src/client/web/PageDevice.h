#pragma once

namespace zt {

// What a browser page offers the game beyond SDL: the device's vibration
// (navigator.vibrate) and keeping the screen on while the game wants it (a screen wake
// lock, asked again each time the page comes back into view). The page's side is
// web/page-device.js. Outside a browser neither exists: canVibrate() is false and the
// calls do nothing (the desktop keeps its screen on through SDL).
class PageDevice {
public:
    static bool canVibrate();
    static void vibrate(int milliseconds);
    static void keepScreenOn(bool on);
};

} // namespace zt
