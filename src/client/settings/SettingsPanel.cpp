#include "client/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "game/GameView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace zt {
namespace {

std::optional<Rect> rectOf(const Engine& engine, Vec2 screenSize, const std::string& objectName) {
    for (const UiDrawItem& item : UiSystem::drawList(engine, screenSize)) {
        if (item.object && item.object->name() == objectName && !(item.canvas && item.canvas->renderMode == CanvasMode::World)) {
            return item.rect;
        }
    }
    return std::nullopt;
}

// ImGui's built-in font is 13 pixels: readable on a small window only. A game that loads
// a larger font keeps its own size.
float baseFontSize() { return ImGui::GetFont()->FontSize * ImGui::GetIO().FontGlobalScale; }

float panelScale(Vec2 screenSize) {
    if (baseFontSize() >= 20.0f) return 1.0f;
    return std::clamp(screenSize.y / 540.0f, 1.0f, 3.0f);
}

bool percentSlider(const char* label, float& volume) {
    int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
    if (!ImGui::SliderInt(label, &percent, 0, 100, "%d%%", ImGuiSliderFlags_AlwaysClamp)) return false;
    volume = static_cast<float>(percent) / 100.0f;
    return true;
}

// The world's scale as a percentage of the screen, in steps of 5.
bool scaleSlider(const char* label, float& scale) {
    const PlayerSettings::Range& r = PlayerSettings::kRenderScale;
    const float held = std::isfinite(scale) ? std::clamp(scale, r.min, r.max) : r.defaultValue;
    int percent = static_cast<int>(std::lround(held * 20.0f)) * 5;
    if (!ImGui::SliderInt(label, &percent, static_cast<int>(r.min * 100.0f), static_cast<int>(r.max * 100.0f), "%d%%",
                          ImGuiSliderFlags_AlwaysClamp)) {
        return false;
    }
    scale = static_cast<float>((percent + 2) / 5 * 5) / 100.0f;
    return true;
}

} // namespace

std::optional<Rect> SettingsPanel::entryRect(const Engine& engine, Vec2 screenSize) {
    const GameView game(engine);
    if (game.optionsScreen()) {
        const std::optional<Rect> reset = rectOf(engine, screenSize, "ResetButton");
        if (!reset) return std::nullopt;
        Rect r = *reset;
        r.y += r.height * 4.0f / 3.0f; // the options screen's own spacing
        return r;
    }
    if (game.inLevel() && engine.time().timeScale() == 0.0f) {
        const std::optional<Rect> panel = rectOf(engine, screenSize, "PausePanel");
        if (!panel) return std::nullopt;
        // Between the panel's title at its top and its resume button at its bottom.
        Rect r;
        r.width = panel->width * 0.5f;
        r.height = panel->height * 0.17f;
        r.x = panel->x + (panel->width - r.width) * 0.5f;
        r.y = panel->y + panel->height * 0.46f - r.height * 0.5f;
        return r;
    }
    return std::nullopt;
}

bool SettingsPanel::drawEntry(const Rect& rect) {
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, rect.height * 0.2f);
    // The slate of the screens' plain buttons, opaque so the caption reads on any backdrop.
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.21f, 0.25f, 0.31f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.28f, 0.33f, 0.40f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.16f, 0.19f, 0.24f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.96f, 0.95f, 0.92f, 1.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    bool pressed = false;
    if (ImGui::Begin("##controls-entry", nullptr, flags)) {
        // The caption about two fifths of the button's height, as the scene's own buttons.
        ImGui::SetWindowFontScale(std::clamp(rect.height * 0.4f / baseFontSize(), 1.0f, 3.0f));
        pressed = ImGui::Button("CONTROLS", ImVec2(rect.width, rect.height));
    }
    ImGui::End();
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(3);
    return pressed;
}

SettingsPanel::Outcome SettingsPanel::draw(PlayerSettings& s, Vec2 screenSize) {
    Outcome out;
    if (!open_) return out;
    // The game behind is dimmed; the panel is drawn over it.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(screenSize.x, screenSize.y), IM_COL32(0, 0, 0, 150));

    const float scale = panelScale(screenSize);
    ImGui::SetNextWindowPos(ImVec2(screenSize.x * 0.5f, screenSize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 10.0f * scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f * scale, 12.0f * scale));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4.0f * scale);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * scale, 6.0f * scale));
    if (ImGui::Begin("Controls", nullptr, flags)) {
        ImGui::SetWindowFontScale(scale);
        ImGui::PushItemWidth(260.0f * scale);
        auto edited = [&out](bool changed) {
            out.changed = out.changed || changed;
            out.commit = out.commit || ImGui::IsItemDeactivatedAfterEdit();
        };
        auto ticked = [&out](bool changed) {
            out.changed = out.changed || changed;
            out.commit = out.commit || changed;
        };

        ImGui::TextUnformatted("Looking around");
        const ImGuiSliderFlags rate = ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_AlwaysClamp;
        edited(ImGui::SliderFloat("Horizontal sensitivity", &s.lookSensitivityX, PlayerSettings::kSensitivity.min,
                                  PlayerSettings::kSensitivity.max, "%.2f", rate));
        edited(ImGui::SliderFloat("Vertical sensitivity", &s.lookSensitivityY, PlayerSettings::kSensitivity.min,
                                  PlayerSettings::kSensitivity.max, "%.2f", rate));
        ticked(ImGui::Checkbox("Invert vertical look", &s.invertY));
        edited(ImGui::SliderFloat("Field of view", &s.fieldOfView, PlayerSettings::kFieldOfView.min,
                                  PlayerSettings::kFieldOfView.max, "%.0f degrees", ImGuiSliderFlags_AlwaysClamp));
        edited(scaleSlider("Render scale", s.renderScale));
        ticked(ImGui::Checkbox("Lower it when frames run late", &s.autoRenderScale));
        ImGui::Separator();
        ImGui::TextUnformatted("Sound");
        edited(percentSlider("Music volume", s.musicVolume));
        edited(percentSlider("Effects volume", s.effectsVolume));
        ImGui::Separator();
        ticked(ImGui::Checkbox("Full screen (F11)", &s.fullscreen));
        if (vibrationOffered_) ticked(ImGui::Checkbox("Vibrate on shots and deaths", &s.vibration));
        ImGui::PopItemWidth();
        ImGui::Spacing();
        const ImVec2 buttonSize(170.0f * scale, 0.0f);
        if (ImGui::Button("Reset to defaults", buttonSize)) {
            s = PlayerSettings{};
            out.changed = out.commit = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Back", buttonSize)) {
            open_ = false;
            out.commit = true; // whatever a slider still held is kept
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(4);
    return out;
}

} // namespace zt
