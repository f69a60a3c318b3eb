#pragma once
#include <optional>
#include <vector>

#include "client/settings/PlayerSettings.h"
#include "client/settings/SettingsRows.h"
#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace zt {

class UiFonts;

// The "Controls" panel where the player sets how the view turns, the field of view, the
// render scale of the world (or its automatic lowering), the music and effects volumes,
// full screen and, where the device has it, vibration: drawn in the game's own look (the
// pause panel's face with its amber band, the game's face, amber sliders, on/off switches
// and the screens' chunky buttons) over a dimmed game, in two columns (SettingsRow).
// It is reached by a "CONTROLS" button the client adds to the options screen (below the
// reset button) and to the pause panel. Call the draw functions inside an ImGui frame.
class SettingsPanel {
public:
    struct Outcome {
        bool changed = false; // a value moved: apply it now
        bool commit = false;  // an edit ended (a slider let go, a switch flipped, a reset): save
    };

    // Where the panel's parts are on a screen of `screenSize` window units.
    struct Layout {
        struct Row {
            SettingsRow row;
            Rect rect;    // the whole row
            Rect label;   // where its words go
            Rect control; // what takes a press: the slider's reach or the switch (empty for a heading)
            Rect track;   // a slider's bar (empty otherwise)
        };
        Rect panel;
        Rect title;
        std::vector<Row> rows;
        Rect reset;
        Rect back;
        float unit = 1.0f; // window units per reference pixel
    };
    static Layout layout(Vec2 screenSize, bool vibrationOffered);

    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }
    // Whether the panel offers the vibration switch (the device can vibrate); hidden otherwise.
    void offerVibration(bool offered) { vibrationOffered_ = offered; }
    bool vibrationOffered() const { return vibrationOffered_; }

    // The panel, while open; edits `settings` in place. The Back button closes it.
    Outcome draw(PlayerSettings& settings, Vec2 screenSize, const UiFonts& fonts);

    // Where this screen has the "CONTROLS" button: under the options screen's reset button,
    // or in the middle of the shown pause panel of a paused level; nothing elsewhere.
    static std::optional<Rect> entryRect(const Engine& engine, Vec2 screenSize);
    // The "CONTROLS" button at `rect`, in the screens' button look; true when pressed.
    static bool drawEntry(const Rect& rect, const UiFonts& fonts);

private:
    bool open_ = false;
    bool vibrationOffered_ = false;
};

} // namespace zt
