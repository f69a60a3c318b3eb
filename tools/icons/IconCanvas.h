#pragma once
#include <memory>

#include "IconPng.h"
#include "platform/core/Result.h"

struct SDL_Window;

namespace zt {

// Draws the game's icon (AppIcon) off the screen: a hidden SDL window gives an OpenGL 3.3
// context, the picture is drawn by the game's ImGui painter into a framebuffer of the
// icon's size and read back. Works on any video driver with OpenGL, X or offscreen EGL
// (SDL_VIDEODRIVER=offscreen). One canvas at a time: it owns the process's ImGui context,
// and leaves SDL's video running for the rest of the (short) program.
class IconCanvas {
public:
    static Result<std::unique_ptr<IconCanvas>> open();
    ~IconCanvas();
    IconCanvas(const IconCanvas&) = delete;
    IconCanvas& operator=(const IconCanvas&) = delete;

    // The icon drawn `size` pixels square.
    Result<RgbImage> draw(int size);

private:
    IconCanvas() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imgui_ = false;
};

} // namespace zt
