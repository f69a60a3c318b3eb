#include "client/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt {
namespace {

ImU32 toImColor(const Color& c, float dim = 1.0f) {
    auto part = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(part(c.r) * dim, part(c.g) * dim, part(c.b) * dim, part(c.a)));
}

void drawImage(ImDrawList& list, const Image& image, const Rect& r, bool greyed) {
    const ImU32 color = toImColor(image.color, greyed ? 0.6f : 1.0f);
    const float fill = image.fillAmount();
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width * fill, r.y + r.height), color);
        return;
    case FillMethod::Vertical:
        list.AddRectFilled(ImVec2(r.x, r.y + r.height * (1.0f - fill)), ImVec2(r.x + r.width, r.y + r.height), color);
        return;
    case FillMethod::Radial: {
        if (fill <= 0.0f) return;
        const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        const float radius = std::min(r.width, r.height) * 0.5f;
        const float start = -3.14159265f * 0.5f;
        list.PathLineTo(c);
        list.PathArcTo(c, radius, start, start + fill * 2.0f * 3.14159265f, 32);
        list.PathFillConvex(color);
        return;
    }
    default:
        list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), color);
        return;
    }
}

void drawText(ImDrawList& list, const Text& text, const Rect& r, float scale) {
    if (text.text.empty()) return;
    ImFont* font = ImGui::GetFont();
    const float size = std::clamp(text.fontSize * scale, 4.0f, 200.0f);
    const ImVec2 extent = font->CalcTextSizeA(size, r.width > 0 ? r.width : 1e6f, r.width, text.text.c_str());
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = r.x + (r.width - extent.x) * 0.5f * static_cast<float>(column);
    const float y = r.y + (r.height - extent.y) * 0.5f * static_cast<float>(row);
    list.AddText(font, size, ImVec2(x, y), toImColor(text.color), text.text.c_str(), nullptr, r.width > 0 ? r.width : 0.0f);
}

} // namespace

UiRenderer::UiRenderer(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // the game keeps no ImGui layout file
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiRenderer::~UiRenderer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::processEvent(const void* sdlEvent) { ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent)); }

void UiRenderer::draw(const Engine& engine, Vec2 screenSize) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const UiDrawItem& item : UiSystem::drawList(engine, screenSize)) {
        // World-space panels (health bars over zombies) are not drawn on the screen yet.
        if (item.canvas && item.canvas->renderMode == CanvasMode::World) continue;
        const bool greyed = item.button && !item.button->pressable();
        if (item.image) drawImage(list, *item.image, item.rect, greyed);
        if (item.slider) {
            const Slider& s = *item.slider;
            const float span = s.maxValue - s.minValue;
            const float t = span != 0.0f && std::isfinite(span) ? std::clamp((s.value() - s.minValue) / span, 0.0f, 1.0f) : 0.0f;
            const Rect& r = item.rect;
            list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), IM_COL32(60, 60, 60, 200));
            list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width * t, r.y + r.height), IM_COL32(230, 230, 230, 230));
        }
        if (item.button && !item.image) {
            const Rect& r = item.rect;
            list.AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), greyed ? IM_COL32(120, 120, 120, 255) : IM_COL32_WHITE);
        }
        if (item.text) drawText(list, *item.text, item.rect, item.scale);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace zt
