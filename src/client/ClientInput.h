#pragma once
#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace zt {

// Turns the window's mouse, wheel, keys and focus into the game's input: a drag turns the
// main camera, a click goes to the button under it or else fires, the wheel is the
// "Mouse ScrollWheel" axis, keys press the game's controls.
class ClientInput {
public:
    // Degrees the camera turns per pixel dragged.
    static constexpr float kDegreesPerPixel = 0.15f;
    // Pitch is held within this many degrees of level, so the view never flips over.
    static constexpr float kMaxPitch = 80.0f;
    // A press that moves less than this many pixels before release is a click, not a drag.
    static constexpr float kClickSlop = 6.0f;

    // Call once per frame, before the events of that frame.
    void beginFrame();
    void handle(const SDL_Event& event, Engine& engine, Vec2 screenSize);
    // Sets every axis for the frame about to run; call after the frame's events.
    void apply(Engine& engine) const;

    // Turns the main camera by a mouse movement of (dx, dy) pixels, y downwards.
    static void turnCamera(Engine& engine, float dx, float dy);
    // Presses the pause button if the scene has an active one; otherwise the pause control.
    static void pause(Engine& engine);

private:
    float scroll_ = 0.0f, mouseX_ = 0.0f, mouseY_ = 0.0f;
    bool leftDown_ = false, dragging_ = false;
    Vec2 pressAt_{0.0f};
    bool mutedForFocus_ = false, wasPaused_ = false;
};

} // namespace zt
