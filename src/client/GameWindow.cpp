#include "client/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <imgui.h>

#include "client/PngWriter.h"
#include "client/Renderer.h"
#include "client/UiRenderer.h"
#include "client/audio/MixerAudioBackend.h"
#include "client/ui/ScreenPainter.h"
#include "client/web/GlApi.h"
#include "client/web/PageDevice.h"
#include "game/GameRuntime.h"
#include "game/GameView.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/app/Camera.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiScreen.h"

namespace zt {

namespace {
// A page's render scale shrinks its canvas (PageDevice::setPixelScale); a window's draws
// the world into a smaller target and stretches it (Renderer, SceneTarget).
#if defined(__EMSCRIPTEN__)
constexpr bool kPageScales = true;
#else
constexpr bool kPageScales = false;
#endif
} // namespace

GameWindow::GameWindow(GameRuntime& game) : game_(game) {}

Result<std::unique_ptr<GameWindow>> GameWindow::open(GameRuntime& game, const Settings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Status::Error(std::string("no video device: ") + SDL_GetError());
    // Without controller support the game still plays with mouse, keys and touch.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    std::unique_ptr<GameWindow> w(new GameWindow(game));
    w->mouseLook_ = settings.mouseLook;
#if defined(ZEDTOWN_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                  settings.height, flags);
    if (!w->window_) return Status::Error(std::string("cannot open the window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
#if defined(ZEDTOWN_GLES)
    if (!w->context_) return Status::Error(std::string("no OpenGL ES 3.0 (WebGL 2) context: ") + SDL_GetError());
#else
    if (!w->context_) return Status::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
#endif
    SDL_GL_MakeCurrent(w->window_, w->context_);
#if !defined(__EMSCRIPTEN__)
    // Adaptive vsync where the driver has it: a late frame tears once instead of waiting a
    // whole refresh. (A browser paces the frames itself, once per display refresh.)
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
    SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    w->measureDensity();
    w->renderer_ = std::make_unique<Renderer>();
    if (!w->renderer_->ok()) return Status::Error(w->renderer_->error());
    w->renderer_->scaleElsewhere(kPageScales);
    w->devView_ = w->renderer_->devView = settings.devView;
    w->ui_ = std::make_unique<UiRenderer>(w->window_, w->context_);

    Engine& engine = game.engine();
    if (const PrefStore* store = Prefs::of(engine)) w->settings_ = PlayerSettings::load(*store);
    w->panel_.offerVibration(PageDevice::canVibrate());
    if (AudioSystem* audio = engine.module<AudioSystem>(); audio && settings.sound.value_or(settings.visible)) {
        auto mixer = std::make_unique<MixerAudioBackend>([&engine](const std::string& m) { engine.report(m); });
        if (mixer->ok()) {
            w->audio_ = mixer.get();
            audio->setBackend(std::move(mixer));
        }
    }
    // A hidden window keeps its size: its pictures are screenshots of a known size.
    if (!settings.visible) w->settings_.fullscreen = false;
    w->applySettings();
    w->clock_ = FrameClock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
    return w;
}

GameWindow::~GameWindow() {
    // The sound device closes with the window; the game, which may outlive it, records.
    if (audio_) {
        if (AudioSystem* audio = game_.engine().module<AudioSystem>()) audio->setBackend(std::make_unique<RecordingAudioBackend>());
    }
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (screenKeptAwake_) SDL_EnableScreenSaver();
    // The GL objects go while their context is still current.
    ui_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last of SDL: let it close what else it opened for the window.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void GameWindow::measureDensity() {
#if defined(__EMSCRIPTEN__)
    // A page's window units are CSS pixels already.
    UiScreen::setDisplayDensity(1.0f);
#else
    // Window units are the display's pixels (or its points where the system scales): 96
    // of them to the inch is one per CSS pixel. Displays that report no or a low density
    // count as ordinary ones; the density is taken in quarter steps, so a display's small
    // inaccuracy does not move the layout.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !std::isfinite(dpi)) dpi = 96.0f;
    UiScreen::setDisplayDensity(std::clamp(std::floor(dpi / 96.0f * 4.0f) / 4.0f, 1.0f, 4.0f));
#endif
}

Vec2 GameWindow::screenSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

void GameWindow::render() {
    if (graphicsLost_) return;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    renderer_->beginFrame();
    effects_.build(game_.engine(), drawList_);
    if (ScreenPainter::wantsBackdrop(game_.engine())) {
        renderer_->drawNothing(width_, height_);
    } else {
        renderer_->draw(game_.engine(), width_, height_, drawList_);
    }
    // UI rectangles and mouse positions are in window units; ImGui scales to the drawable.
    ui_->draw(game_.engine(), screenSize(), uiSeconds_, [this] { drawOverlay(); });
    if (renderer_->automaticScale()) {
        // The automatic scale needs the frame's whole cost, the GPU's part included: from the
        // GPU's own timer where the driver has one, else by waiting for it; on a page, whose
        // finish() does not wait, from the frames that came late (RefreshPacing).
#if !defined(__EMSCRIPTEN__)
        if (!renderer_->timesGpu()) glFinish();
#endif
        double ms = static_cast<double>(SDL_GetPerformanceCounter() - busySince_) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
#if defined(__EMSCRIPTEN__)
        if (!renderer_->timesGpu()) ms = std::max(ms, lateMs_);
#endif
        renderer_->frameTook(ms);
    }
#if defined(__EMSCRIPTEN__)
    // The next frame's canvas at the scale chosen (the page resizes it only on a change).
    PageDevice::setPixelScale(renderer_->scale());
#endif
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
    busySince_ = SDL_GetPerformanceCounter();
}

void GameWindow::loseGraphics() {
    if (graphicsLost_) return;
    graphicsLost_ = true;
    renderer_.reset();
    ui_->releaseGraphics();
}

Status GameWindow::restoreGraphics() {
    if (!graphicsLost_) return Status::Ok();
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->ok()) return Status::Error("the graphics came back, but the world cannot be drawn: " + renderer->error());
    if (!ui_->restoreGraphics()) return Status::Error("the graphics came back, but the screens cannot be drawn");
    renderer->devView = devView_;
    renderer->scaleElsewhere(kPageScales);
    renderer->setScale(settings_.renderScale, settings_.autoRenderScale);
    renderer_ = std::move(renderer);
    graphicsLost_ = false;
    return Status::Ok();
}

Status GameWindow::saveScreenshot(const std::string& path) {
    if (graphicsLost_) return Status::Error("no picture for " + path + ": the graphics have been taken away");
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

void GameWindow::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
    settings_.fullscreen = fullscreen_;
}

void GameWindow::applySettings() {
    settings_ = settings_.clamped();
    input_.setLook({settings_.lookSensitivityX, settings_.lookSensitivityY, settings_.invertY, settings_.fieldOfView});
    if (audio_) audio_->setGroupVolumes(settings_.musicVolume, settings_.effectsVolume);
    if (settings_.fullscreen != fullscreen_) setFullscreen(settings_.fullscreen);
    // While the graphics are away there is no renderer: the one made on their return takes
    // the scale then.
    if (renderer_) renderer_->setScale(settings_.renderScale, settings_.autoRenderScale);
    applyFieldOfView();
}

void GameWindow::saveSettings() {
    if (PrefStore* store = Prefs::of(game_.engine())) settings_.save(*store);
}

void GameWindow::applyFieldOfView() {
    Engine& engine = game_.engine();
    const GameView game(engine);
    Camera* camera = game.inLevel() ? Camera::main(engine) : nullptr;
    if (!camera) {
        viewCamera_ = nullptr;
        return;
    }
    const float wanted = settings_.fieldOfView;
    if (viewCamera_.get() != camera) {
        // A level's camera has just come: nothing has zoomed it yet.
        viewCamera_ = camera;
        camera->fieldOfView = appliedFieldOfView_ = wanted;
        return;
    }
    if (wanted == appliedFieldOfView_) return;
    // The scope remembers the view it narrowed and puts it back; a new width waits until
    // the scope has let go, or the scope would restore the old one over it.
    if (camera->fieldOfView != appliedFieldOfView_) return;
    if (game.scope().zoomed) return;
    camera->fieldOfView = appliedFieldOfView_ = wanted;
}

void GameWindow::leave() {
    if (away_) return;
    away_ = true;
    input_.releaseAll();
    if (audio_) audio_->setSuspended(true);
    Engine& engine = game_.engine();
    if (GameView(engine).inLevel() && engine.time().timeScale() > 0.0f) ClientInput::pause(engine);
}

void GameWindow::comeBack() {
    if (!away_) return;
    away_ = false;
    // Only the sound: the game waits on its pause panel for the player.
    if (audio_) audio_->setSuspended(false);
}

namespace {

// Where a press or a wheel turn happens, in window units; nullopt for other events.
std::optional<Vec2> pressPoint(const SDL_Event& e, Vec2 screenSize) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: return Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    case SDL_FINGERDOWN: return Vec2(e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y);
    default: return std::nullopt;
    }
}

bool isPlayerPress(Uint32 type) {
    switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONDOWN: return true;
    default: return false;
    }
}

} // namespace

void GameWindow::handleEvent(const SDL_Event& e, bool& quit) {
    // The ads' layer may keep an event from the game; the window's own events go on.
    const bool uiTookIt = ui_->processEvent(&e);
    switch (e.type) {
    case SDL_QUIT: quit = true; return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: leave(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: comeBack(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            leave();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        // Perhaps onto another display.
        case SDL_WINDOWEVENT_MOVED: measureDensity(); break;
        default: break;
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND: leave(); return;
    case SDL_APP_DIDENTERFOREGROUND: comeBack(); return;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
            if (!e.key.repeat) {
                setFullscreen(!fullscreen_);
                saveSettings();
            }
            return;
        }
        if (key == SDLK_ESCAPE && panel_.isOpen()) {
            panel_.close();
            saveSettings();
            return;
        }
        break;
    }
    default: break;
    }
    if (uiTookIt) return;
    // The panel is modal: the game behind it takes no presses.
    if (panel_.isOpen() && isPlayerPress(e.type)) return;
    // A press on the client's own ImGui buttons or an ad's banner is theirs.
    if (const std::optional<Vec2> at = pressPoint(e, screenSize()); at && ui_->wantsPointer(*at)) return;
    input_.handle(e, game_.engine(), screenSize());
}

void GameWindow::afterTick() {
    Engine& engine = game_.engine();
    // An ad over the screen takes every press: the player needs the pointer for its buttons.
    const AdProviders* ads = engine.module<AdProviders>();
    const bool adShown = ads && ads->showing();
    if (adShown && !adShown_) input_.releaseAll();
    adShown_ = adShown;
    const bool live = mouseLook_ && !away_ && !adShown && !panel_.isOpen() && GameView(engine).inLevel() &&
                      engine.time().timeScale() > 0.0f && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
    if (live != captureWanted_) {
        // Asked once each time live play begins. Where the pointer cannot be held, the
        // level plays with a free pointer: drags turn the view.
        captureWanted_ = live;
        captured_ = live && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        if (!captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    input_.setPointerCaptured(captured_);

    Application* app = engine.module<Application>();
    const bool keepAwake = !away_ && app && app->sleepTimeout == Application::kNeverSleep;
    if (keepAwake != screenKeptAwake_) {
        if (keepAwake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
        PageDevice::keepScreenOn(keepAwake);
        screenKeptAwake_ = keepAwake;
    }
    // The frame's pulse is taken whether or not it plays, so none is left for later.
    const int pulse = app ? app->takeVibration() : 0;
    if (pulse > 0 && !away_ && settings_.vibration && panel_.vibrationOffered()) PageDevice::vibrate(pulse);
    applyFieldOfView();
}

bool GameWindow::frame() {
    Engine& engine = game_.engine();
    busySince_ = SDL_GetPerformanceCounter();
#if defined(__EMSCRIPTEN__)
    if (frameStart_ != 0) {
        lateMs_ = pacing_.add(static_cast<double>(busySince_ - frameStart_) * 1000.0 /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    frameStart_ = busySince_;
#endif
    input_.beginFrame(engine);
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) handleEvent(e, quit);
    if (quit) return false;

    const FrameTimes times = clock_.next(SDL_GetPerformanceCounter());
    uiSeconds_ = times.ui;
    input_.update(engine, times.game);
    input_.apply(engine);
    game_.tick(times.game);
    if (const Application* app = engine.module<Application>(); app && app->quitRequested()) return false;
    afterTick();

    if (!minimised_ && !graphicsLost_) {
        render();
        present();
    }
    return true;
}

int GameWindow::run() {
    // Without vsync nothing paces the loop; a frame more often than this is heat, not play.
    constexpr double kFastestFrame = 1.0 / 144.0;
    const bool paced = SDL_GL_GetSwapInterval() != 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        if (minimised_) {
            // Nothing to draw: sleep until something happens rather than spin.
            SDL_WaitEventTimeout(nullptr, 250);
        } else if (!paced) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            if (spent < kFastestFrame) SDL_Delay(static_cast<Uint32>((kFastestFrame - spent) * 1000.0));
        }
    }
    return 0;
}

void GameWindow::drawOverlay() {
    Engine& engine = game_.engine();
    const Vec2 screen = screenSize();
    const std::optional<Rect> entry = SettingsPanel::entryRect(engine, screen);
    if (!panel_.isOpen() && entry && SettingsPanel::drawEntry(*entry, ui_->fonts())) {
        panel_.open();
        input_.releaseAll();
    }
    if (panel_.isOpen() && !entry) panel_.close(); // its screen has gone
    if (panel_.isOpen()) {
        const SettingsPanel::Outcome outcome = panel_.draw(settings_, screen, ui_->fonts());
        if (outcome.changed) applySettings();
        if (outcome.commit) saveSettings();
    }
    if (devView_) {
        profileOverlay_.update(engine.profile(), FrameProfile::steadyNanoseconds());
        profileOverlay_.draw();
    }
    if (const std::optional<Rect> focus = input_.focusRect(engine, screen)) {
        const float pad = 4.0f;
        ImGui::GetForegroundDrawList()->AddRect(ImVec2(focus->x - pad, focus->y - pad),
                                                ImVec2(focus->x + focus->width + pad, focus->y + focus->height + pad),
                                                IM_COL32(255, 200, 40, 255), 6.0f, 0, 4.0f);
    }
}

} // namespace zt
