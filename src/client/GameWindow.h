#pragma once
#include <memory>
#include <string>

#include "platform/core/Result.h"

struct SDL_Window;

namespace zt {

class GameRuntime;
class Renderer;
class UiRenderer;

// The game's window: an SDL2 window with an OpenGL 3.3 core context, the world and the UI
// drawn each frame, and the main loop that ticks the game on real frame time.
class GameWindow {
public:
    // Frames longer than this (a stall, a debugger stop) run as this much game time, so
    // the game never leaps.
    static constexpr float kMaxFrameSeconds = 0.1f;

    struct Settings {
        int width = 1280;
        int height = 720;
        bool visible = true;
        std::string title = "zedtown";
    };

    // Fails with a clear message when there is no video device or no GL 3.3 context.
    static Result<std::unique_ptr<GameWindow>> open(GameRuntime& game, const Settings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs until the window is closed or the game asks to quit. Returns the exit status.
    int run();

    // Draws one frame of the current state into the window's back buffer.
    void render();
    // Reads the back buffer just rendered as RGB rows from the top and writes a PNG.
    Status saveScreenshot(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    explicit GameWindow(GameRuntime& game);
    GameRuntime& game_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    int width_ = 0, height_ = 0;
};

} // namespace zt
