#pragma once

namespace zt {

// What a browser page offers the game beyond SDL: the device's vibration
// (navigator.vibrate), keeping the screen on while the game wants it (a screen wake
// lock, asked again each time the page comes back into view) and the canvas's pixels
// per CSS pixel. The page's side is web/page-device.js and web/zedtown-pre.js. Outside a
// browser none exists: canVibrate() is false and the calls do nothing (the desktop keeps
// its screen on through SDL).
class PageDevice {
public:
    static bool canVibrate();
    static void vibrate(int milliseconds);
    static void keepScreenOn(bool on);
    // The canvas's pixels as `scale` (0.5 to 1) of the page's usual count a side: the whole
    // picture, the screens included, drawn smaller and stretched by the browser.
    static void setPixelScale(float scale);
};

} // namespace zt
