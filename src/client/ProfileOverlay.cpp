#include "client/ProfileOverlay.h"

#include <algorithm>

#include <imgui.h>

namespace zt {

void ProfileOverlay::update(const FrameProfile& profile, std::int64_t now) {
    sinceStart_ = "since start: " + FrameProfile::perFrame(profile.total(), profile.frames());
    if (spanBegan_ < 0) {
        spanBegan_ = now;
        spanStart_ = profile.total();
        spanStartFrames_ = profile.frames();
    }
    if (now - spanBegan_ < kSpanNanoseconds && !recent_.empty()) return;
    const FramePhases span = profile.total() - spanStart_;
    const std::uint64_t frames = profile.frames() - spanStartFrames_;
    recent_ = frames > 0 ? "last 0.5 s: " + FrameProfile::perFrame(span, frames)
                         : "last frame: " + FrameProfile::perFrame(profile.last(), 1);
    spanBegan_ = now;
    spanStart_ = profile.total();
    spanStartFrames_ = profile.frames();
}

void ProfileOverlay::draw() const {
    // Bottom left, on a dark band: clear of the HUD's counters, buttons and banner.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float line = ImGui::GetTextLineHeightWithSpacing();
    const float width = std::max(ImGui::CalcTextSize(recent_.c_str()).x, ImGui::CalcTextSize(sinceStart_.c_str()).x);
    const ImVec2 at(8.0f, ImGui::GetIO().DisplaySize.y - 2.0f * line - 8.0f);
    list->AddRectFilled(ImVec2(at.x - 4.0f, at.y - 2.0f), ImVec2(at.x + width + 4.0f, at.y + 2.0f * line),
                        IM_COL32(0, 0, 0, 170), 4.0f);
    float y = at.y;
    for (const std::string* text : {&recent_, &sinceStart_}) {
        list->AddText(ImVec2(at.x, y), IM_COL32(255, 240, 160, 255), text->c_str());
        y += line;
    }
}

} // namespace zt
