#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/ClientInput.h"
#include "client/DrawItem.h"
#include "client/FrameClock.h"
#include "client/ProfileOverlay.h"
#include "client/effects/EffectsPass.h"
#include "client/settings/PlayerSettings.h"
#include "client/settings/SettingsPanel.h"
#include "client/web/RefreshPacing.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

struct SDL_Window;
union SDL_Event;

namespace zt {

class Camera;
class GameRuntime;
class MixerAudioBackend;
class Renderer;
class UiRenderer;

// The game's window: an SDL2 window with an OpenGL 3.3 core context, the world and the UI
// drawn each frame, the player's controls and settings, and the sound.
//
// One frame is frame(): the window's events, one game tick on the real time since the last
// frame (FrameClock: a frame whose clock did not move ticks no time), the drawing and the
// swap. run() calls it until the game ends; a browser build
// calls frame() from its own frame callback instead.
//
// Leaving the window (focus lost, minimised, the app sent to the background) holds the
// sound and, in a level, presses its pause button, so coming back finds the pause panel,
// never live play; sound comes back with the focus, the game stays paused.
class GameWindow {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool visible = true;
        std::string title = "zedtown";
        // Unset: a visible window plays sound, a hidden one (screenshots, benchmarks) not.
        std::optional<bool> sound;
        // Live play captures the mouse for turning the view. Off: the pointer stays free
        // (drags turn), for pages on touch devices.
        bool mouseLook = true;
        // The development view: colliders and the development rays drawn over the world,
        // and the engine's frame profile in the bottom left corner.
        bool devView = false;
    };

    // Fails with a clear message when there is no video device or no GL 3.3 context.
    // A missing sound device only silences the game (one message).
    static Result<std::unique_ptr<GameWindow>> open(GameRuntime& game, const Settings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until the window is closed or the game asks to quit; while minimised it
    // sleeps until the next event instead of drawing. Returns the exit status.
    int run();
    // One frame; false once the window was closed or the game asked to quit.
    bool frame();

    // Draws one frame of the current state into the window's back buffer.
    void render();
    // Shows the back buffer drawn (waits for the display's refresh with vsync).
    void present();
    // Reads the back buffer just rendered as RGB rows from the top and writes a PNG.
    Status saveScreenshot(const std::string& path);

    // The GL context has been taken away (a browser may do so; WebMainLoop hears it): the
    // game plays on undrawn, and every GL object goes with the context.
    void loseGraphics();
    // A context is back: the renderer (meshes, shaders, the scenery's buffers), the UI's
    // objects and the font atlas's texture are made anew, and the next frame draws the
    // game where it is. Fails with the reason, still undrawn, when they cannot be made.
    Status restoreGraphics();
    bool graphicsLost() const { return graphicsLost_; }

    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    // Whether the window is away (focus lost, minimised, in the background).
    bool away() const { return away_; }

    // The player's settings as they stand; apply() after changing them from code.
    PlayerSettings& playerSettings() { return settings_; }
    void applySettings();
    SettingsPanel& settingsPanel() { return panel_; }
    ClientInput& input() { return input_; }
    const Renderer& renderer() const { return *renderer_; }
    // Null when the window plays no sound (hidden, or no device).
    MixerAudioBackend* audio() { return audio_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Window units (what UI rectangles and mouse positions use), not drawable pixels.
    Vec2 screenSize() const;

private:
    explicit GameWindow(GameRuntime& game);
    void handleEvent(const SDL_Event& e, bool& quit);
    void leave();
    void comeBack();
    // What follows a tick: the pointer captured in live play, the screen kept awake, the
    // game's vibration played, the field of view set on a new camera.
    void afterTick();
    void applyFieldOfView();
    // Tells the layout how many window units make a CSS pixel on the window's display.
    void measureDensity();
    void saveSettings();
    // The client's own ImGui, inside the UI's frame: the settings panel and its button,
    // the controller's focus.
    void drawOverlay();

    GameRuntime& game_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    // Kept across frames: the list's storage and the weapon's motion carry over.
    EffectsPass effects_;
    DrawList drawList_;
    std::unique_ptr<UiRenderer> ui_;
    MixerAudioBackend* audio_ = nullptr; // owned by the game's AudioSystem
    ClientInput input_;
    PlayerSettings settings_;
    SettingsPanel panel_;
    int width_ = 0, height_ = 0;
    FrameClock clock_{1, 0};
    // The UI's step for the next drawing: the last frame's.
    float uiSeconds_ = 1.0f / 60.0f;
    // When this frame's work began (its start, or the last swap's end): the busy time the
    // automatic render scale is fed.
    std::uint64_t busySince_ = 0;
#if defined(__EMSCRIPTEN__)
    // Without a GPU timer on a page: the gaps between frames tell of the GPU running late.
    RefreshPacing pacing_;
    std::uint64_t frameStart_ = 0;
    double lateMs_ = 0.0;
#endif
    bool fullscreen_ = false;
    bool devView_ = false;
    ProfileOverlay profileOverlay_;
    bool graphicsLost_ = false;
    bool away_ = false, minimised_ = false;
    bool mouseLook_ = true;
    bool captureWanted_ = false, captured_ = false;
    bool adShown_ = false;
    bool screenKeptAwake_ = false;
    // The camera whose field of view the settings set, and the value they gave it.
    Ref<Camera> viewCamera_;
    float appliedFieldOfView_ = 0.0f;
};

} // namespace zt
