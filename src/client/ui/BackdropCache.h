#pragma once
#include <imgui.h>

#include "platform/ui/Rect.h"

namespace zt {

class UiFonts;

// The menus' backdrop (MenuBackdrop) painted once per window size into a texture of its
// own, then copied onto the screen each frame: its many translucent layers cost a software
// renderer a dozen milliseconds a frame, the copy next to nothing. Needs the window's GL
// context current for its whole life, and ImGui's renderer set up (after its first
// NewFrame).
class BackdropCache {
public:
    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // Copies the backdrop for a window of `windowSize` units, `drawableWidth` x
    // `drawableHeight` pixels, over the whole bound draw framebuffer, painting it first when
    // the size changed. False (nothing drawn) when the texture cannot be made.
    bool blit(Vec2 windowSize, int drawableWidth, int drawableHeight, const UiFonts& fonts);
    // The painted backdrop as an ImGui texture, upside down (its first row is the bottom):
    // draw it with uv (0, 1) to (1, 0). Null before the first blit.
    ImTextureID texture() const;

private:
    bool paint(Vec2 windowSize, int width, int height, const UiFonts& fonts);
    void release();

    unsigned framebuffer_ = 0, colour_ = 0;
    int width_ = 0, height_ = 0;
    Vec2 painted_{0.0f, 0.0f};
};

} // namespace zt
