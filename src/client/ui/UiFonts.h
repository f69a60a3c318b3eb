#pragma once
#include <string>
#include <vector>

struct ImFont;

namespace zt {

// The faces the screens are drawn in: one bold face rasterised at a few sizes, so a label
// of any size is drawn from the nearest one above it (shrunk, never blown up, until the
// largest). Load before the first ImGui frame; needs a current ImGui context.
class UiFonts {
public:
    // Debian's fonts-dejavu-core.
    static constexpr const char* kDefaultFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Overrides the face's path (a missing file gives ImGui's own font).
    static constexpr const char* kFaceVariable = "ZEDTOWN_UI_FONT";

    // Adds the face from `path` to ImGui's atlas, or ImGui's built-in font when the file
    // is missing or is not a font; never fails and reports nothing.
    void load(const std::string& path);
    // The path to load: the variable's value when set, else kDefaultFace.
    static std::string facePath();

    // The font to draw `pixels`-high text with.
    ImFont* pick(float pixels) const;
    // Whether the face came from the file (false: ImGui's built-in font).
    bool fromFile() const { return fromFile_; }

    // Whether `bytes` start like a TrueType or OpenType font.
    static bool looksLikeFont(const std::vector<unsigned char>& bytes);

private:
    struct Face {
        float pixels;
        ImFont* font;
    };
    std::vector<Face> faces_; // by increasing size
    std::vector<unsigned char> data_; // the face's file: the atlas reads from it while it builds
    bool fromFile_ = false;
};

} // namespace zt
