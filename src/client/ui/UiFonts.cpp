#include "client/ui/UiFonts.h"

#include <cstdlib>

#include <imgui.h>

#include "platform/core/FileBytes.h"

namespace zt {
namespace {
// From small HUD captions at 720p to titles at 1080p and above.
constexpr float kSizes[] = {18.0f, 28.0f, 42.0f, 64.0f, 96.0f};
} // namespace

std::string UiFonts::facePath() {
    const char* set = std::getenv(kFaceVariable);
    return set ? std::string(set) : std::string(kDefaultFace);
}

bool UiFonts::looksLikeFont(const std::vector<unsigned char>& b) {
    if (b.size() < 12) return false;
    const auto tag = [&](const char* t) { return b[0] == t[0] && b[1] == t[1] && b[2] == t[2] && b[3] == t[3]; };
    return (b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0) || tag("true") || tag("OTTO") || tag("typ1");
}

void UiFonts::load(const std::string& path) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    faces_.clear();
    fromFile_ = false;
    const FileBytes in = FileBytes::read(path);
    data_.assign(in.bytes.begin(), in.bytes.end());
    // A missing or unreadable file reads as nothing, which is not a font.
    if (looksLikeFont(data_)) {
        for (float size : kSizes) {
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;
            // Large sizes gain nothing from sub-pixel placement; it would triple their
            // share of the atlas.
            config.OversampleH = size < 40.0f ? 2 : 1;
            config.OversampleV = 1;
            config.PixelSnapH = size >= 40.0f;
            ImFont* font = atlas.AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), size, &config,
                                                      atlas.GetGlyphRangesDefault());
            if (font) faces_.push_back({size, font});
        }
        // The atlas as tall as its glyphs need, not the next power of two: a third less to
        // convert and upload at start.
        atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
        fromFile_ = !faces_.empty() && atlas.Build();
    }
    if (!fromFile_) {
        atlas.Clear();
        faces_.clear();
        data_.clear();
        ImFontConfig config;
        config.SizePixels = 13.0f;
        faces_.push_back({13.0f, atlas.AddFontDefault(&config)});
        atlas.Build();
    }
    ImGui::GetIO().FontDefault = faces_.front().font;
}

ImFont* UiFonts::pick(float pixels) const {
    if (faces_.empty()) return ImGui::GetFont();
    for (const Face& f : faces_) {
        if (f.pixels >= pixels * 0.95f) return f.font;
    }
    return faces_.back().font;
}

} // namespace zt
