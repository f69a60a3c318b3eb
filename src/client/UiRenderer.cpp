#include "client/UiRenderer.h"

#include <cmath>
#include <utility>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "client/FrameClock.h"
#include "client/ui/AdOverlay.h"
#include "client/ui/BackdropCache.h"
#include "client/ui/EdgeMarkers.h"
#include "client/ui/ScreenPainter.h"
#include "client/ui/UiFonts.h"
#include "client/ui/UiPainter.h"
#include "platform/ads/AdProviders.h"

namespace zt {
namespace {

#if defined(ZEDTOWN_GLES)
constexpr const char* kShaderVersion = "#version 300 es";
#else
constexpr const char* kShaderVersion = "#version 330 core";
#endif

bool pointerEvent(Uint32 type) {
    switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return true;
    default: return false;
    }
}

} // namespace

UiRenderer::UiRenderer(SDL_Window* window, void* glContext)
    : window_(window), fonts_(std::make_unique<UiFonts>()), ads_(std::make_unique<AdOverlay>()),
      backdrop_(std::make_unique<BackdropCache>()) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // the game keeps no ImGui layout file
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    rendererUp_ = ImGui_ImplOpenGL3_Init(kShaderVersion);
    fonts_->load(UiFonts::facePath());
}

UiRenderer::~UiRenderer() {
    backdrop_.reset();
    if (rendererUp_) ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::releaseGraphics() {
    if (!rendererUp_) return;
    backdrop_ = std::make_unique<BackdropCache>();
    // The whole GL side of ImGui goes, not only its objects: it remembers how large it made
    // its buffers, and would write past the new, empty ones.
    ImGui_ImplOpenGL3_Shutdown();
    rendererUp_ = false;
}

bool UiRenderer::restoreGraphics() {
    if (!rendererUp_) rendererUp_ = ImGui_ImplOpenGL3_Init(kShaderVersion);
    // The font atlas's pixels are still in memory: its texture is made again from them.
    return rendererUp_ && ImGui_ImplOpenGL3_CreateDeviceObjects();
}

bool UiRenderer::fontFromFile() const { return fonts_->fromFile(); }

bool UiRenderer::processEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!pointerEvent(e.type)) return false;
    if (ads_->cardShown()) return true;
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        return ads_->wantsPointer(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    }
    return false;
}

bool UiRenderer::adShown() const { return ads_->cardShown(); }

bool UiRenderer::wantsPointer(Vec2 point) const { return ads_->wantsPointer(point) || ImGui::GetIO().WantCaptureMouse; }

void UiRenderer::draw(Engine& engine, Vec2 screenSize, float seconds, const std::function<void()>& extraImGui) {
    if (!rendererUp_) return; // no context to draw with
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The SDL backend reads its own clock, and a coarse one gives it no time at all, which
    // ImGui does not take: the window's frame clock decides.
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = std::isfinite(seconds) && seconds > 0.0f ? seconds : FrameClock::kStillUiSeconds;
    ImGui::NewFrame();

    ScreenPainter::Pointer pointer;
    // A pointer held for looking around (relative mode) points at nothing on the screen.
    pointer.present = ImGui::IsMousePosValid() && SDL_GetRelativeMouseMode() == SDL_FALSE && !ads_->cardShown();
    pointer.at = Vec2(io.MousePos.x, io.MousePos.y);
    pointer.down = io.MouseDown[0];
    // The backdrop goes onto the screen now, under everything ImGui draws this frame.
    ImTextureID backdrop = nullptr;
    // The first frame paints the backdrop itself, so the browser makes one set of programs
    // ready before the first picture instead of two (the cache's texture and the screen).
    if (ScreenPainter::wantsBackdrop(engine) && std::exchange(drewOnce_, true)) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (backdrop_->blit(screenSize, w, h, *fonts_)) backdrop = backdrop_->texture();
    }
    UiPainter painter(*ImGui::GetBackgroundDrawList(), *fonts_);
    ScreenPainter::draw(painter, engine, screenSize, pointer, backdrop);
    EdgeMarkers::draw(painter, engine, screenSize);

    if (extraImGui) extraImGui();
    ads_->draw(engine.module<AdProviders>(), screenSize, *fonts_);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace zt
