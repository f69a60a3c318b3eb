#pragma once
#include <string>

#include "platform/ui/Rect.h"

namespace zt {

class UiFonts;

// A press target in the game's button look, for the client's own ImGui drawing (the ad
// overlay, the client's panels): drawn at `r` (window units) in the current ImGui window,
// lighter under the pointer, darker while held. Call between ImGui::Begin and End.
class GameButton {
public:
    enum class Tone { Primary, Secondary };
    // True in the frame the button is pressed (released over it).
    static bool draw(const char* id, const Rect& r, const std::string& label, Tone tone, const UiFonts& fonts);
};

} // namespace zt
