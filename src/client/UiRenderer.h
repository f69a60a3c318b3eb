#pragma once
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

struct SDL_Window;

namespace zt {

class AdOverlay;
class BackdropCache;
class UiFonts;

// Draws the game's screens and HUD with Dear ImGui over the world (see ScreenPainter),
// then the simulated ads over everything. Needs the window's GL context current for its
// whole life; only one may exist at a time: it owns the process's one ImGui context, which
// every other ImGui drawing of the client shares (through draw's extraImGui).
class UiRenderer {
public:
    UiRenderer(SDL_Window* window, void* glContext);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Hands an SDL event to ImGui. Returns true when the event belongs to the UI's own
    // layer and the game must not see it: any press, release, wheel, finger or pointer
    // motion while an ad covers the screen, and presses and releases on a banner. The
    // game's own buttons are pressed through UiSystem, not through ImGui.
    bool processEvent(const void* sdlEvent);
    // Whether a press at `point` (window units) goes to the UI's own layer, as last drawn:
    // the ad on screen (anywhere), a banner, or a window the client drew with ImGui.
    bool wantsPointer(Vec2 point) const;
    // Whether an ad covers the screen (as last drawn): the pointer must then be free, not
    // held for looking around, so the player can reach its Skip and Close.
    bool adShown() const;

    // Draws into the bound framebuffer, after the world. `screenSize` is in window units
    // (UI rectangles and mouse positions use them; ImGui scales to the drawable).
    // `seconds` is the UI's step since its last frame, above zero (see FrameClock).
    // `extraImGui` runs inside the same ImGui frame, after the game's widgets and before
    // the ads, which stay on top; it may open ImGui windows of its own. The ad overlay's
    // Skip and Close act on the engine's ad providers here.
    void draw(Engine& engine, Vec2 screenSize, float seconds, const std::function<void()>& extraImGui = {});

    // The GL context has gone (a browser may take it away): every GL object of the UI went
    // with it. Lets go of them; deleting on a lost context does nothing.
    void releaseGraphics();
    // A context is back: makes the UI's GL objects anew, the font atlas's texture from the
    // atlas kept in memory. False when ImGui's renderer cannot make them.
    bool restoreGraphics();

    // Whether the screens are drawn in the game's own face (false: ImGui's built-in font,
    // the face file being missing).
    bool fontFromFile() const;
    // The game's face at its sizes, for the client's own ImGui drawing (GameButton).
    const UiFonts& fonts() const { return *fonts_; }

private:
    SDL_Window* window_;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<AdOverlay> ads_;
    std::unique_ptr<BackdropCache> backdrop_;
    bool rendererUp_ = false; // ImGui's OpenGL side is set up (not between a loss and its restore)
    bool drewOnce_ = false;   // a frame has been drawn since ImGui's OpenGL side was set up
};

} // namespace zt
