#include "client/GameWindow.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "client/ClientInput.h"
#include "client/PngWriter.h"
#include "client/Renderer.h"
#include "client/UiRenderer.h"
#include "game/GameRuntime.h"
#include "platform/app/Application.h"

namespace zt {

GameWindow::GameWindow(GameRuntime& game) : game_(game) {}

Result<std::unique_ptr<GameWindow>> GameWindow::open(GameRuntime& game, const Settings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Status::Error(std::string("no video device: ") + SDL_GetError());
    std::unique_ptr<GameWindow> w(new GameWindow(game));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                  settings.height, flags);
    if (!w->window_) return Status::Error(std::string("cannot open the window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return Status::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    w->renderer_ = std::make_unique<Renderer>();
    if (!w->renderer_->ok()) return Status::Error(w->renderer_->error());
    w->ui_ = std::make_unique<UiRenderer>(w->window_, w->context_);
    return w;
}

GameWindow::~GameWindow() {
    // The GL objects go while their context is still current.
    ui_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::render() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    renderer_->draw(game_.engine(), width_, height_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // UI rectangles and mouse positions are in window units; ImGui scales to the drawable.
    ui_->draw(game_.engine(), Vec2(static_cast<float>(w), static_cast<float>(h)));
}

Status GameWindow::saveScreenshot(const std::string& path) {
    glFinish();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> rows(bottomUp.size());
    const std::size_t stride = static_cast<std::size_t>(width_) * 3;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    return PngWriter::write(path, width_, height_, rows);
}

int GameWindow::run() {
    ClientInput input;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        input.beginFrame();
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Vec2 screen(static_cast<float>(w), static_cast<float>(h));
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) {
            ui_->processEvent(&e);
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            input.handle(e, game_.engine(), screen);
        }
        if (quit) break;
        input.apply(game_.engine());

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = std::min(static_cast<float>(static_cast<double>(now - last) / frequency), kMaxFrameSeconds);
        last = now;
        game_.tick(dt);

        if (Application* app = game_.engine().module<Application>(); app && app->quitRequested()) break;
        render();
        SDL_GL_SwapWindow(window_);
    }
    return 0;
}

} // namespace zt
