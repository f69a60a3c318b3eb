#pragma once
#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

struct SDL_Window;

namespace zt {

// Draws the game's screens and HUD with Dear ImGui over the world: each shown widget of
// UiSystem::drawList at its rectangle. Needs the window's GL context current for its whole
// life; only one may exist at a time (ImGui keeps one global context here).
class UiRenderer {
public:
    UiRenderer(SDL_Window* window, void* glContext);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Hands an SDL event to ImGui (for its own idea of the mouse); the game's clicks go
    // through UiSystem, not through ImGui widgets.
    void processEvent(const void* sdlEvent);
    // Draws into the bound framebuffer; call after the world is drawn.
    void draw(const Engine& engine, Vec2 screenSize);
};

} // namespace zt
