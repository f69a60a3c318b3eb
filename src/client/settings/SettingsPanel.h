#pragma once
#include <optional>

#include "client/settings/PlayerSettings.h"
#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace zt {

// The "Controls" panel where the player sets how the view turns, the field of view, the
// render scale of the world (or its automatic lowering), the music and effects volumes,
// full screen and, where the device has it, vibration, drawn with Dear ImGui over a dimmed
// game.
// It is reached by a "CONTROLS" button the client adds to the options screen (below the
// reset button) and to the pause panel. Call the draw functions inside an ImGui frame.
class SettingsPanel {
public:
    struct Outcome {
        bool changed = false; // a value moved: apply it now
        bool commit = false;  // an edit ended (a slider let go, a box ticked, a reset): save
    };

    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }
    // Whether the panel offers the vibration switch (the device can vibrate); hidden otherwise.
    void offerVibration(bool offered) { vibrationOffered_ = offered; }
    bool vibrationOffered() const { return vibrationOffered_; }

    // The panel, while open; edits `settings` in place. The Back button closes it.
    Outcome draw(PlayerSettings& settings, Vec2 screenSize);

    // Where this screen has the "CONTROLS" button: under the options screen's reset button,
    // or in the middle of the shown pause panel of a paused level; nothing elsewhere.
    static std::optional<Rect> entryRect(const Engine& engine, Vec2 screenSize);
    // The "CONTROLS" button at `rect`; true when pressed.
    static bool drawEntry(const Rect& rect);

private:
    bool open_ = false;
    bool vibrationOffered_ = false;
};

} // namespace zt
