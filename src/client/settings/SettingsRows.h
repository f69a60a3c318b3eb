#pragma once
#include <string>
#include <vector>

#include "client/settings/PlayerSettings.h"

namespace zt {

// The rows of the "Controls" panel, in the order shown: headings, sliders and on/off
// switches, each in one of the panel's two columns, with what it reads and writes of the
// player's settings. A slider is a position from 0 (its left end) to 1 (its right end);
// each keeps the steps and curve its setting needs (sensitivity on a logarithmic scale,
// volumes in whole percents, the render scale in steps of 5%).
struct SettingsRow {
    enum class Kind { Heading, Slider, Switch };
    enum class Setting {
        None,
        LookSensitivityX,
        LookSensitivityY,
        InvertY,
        FieldOfView,
        RenderScale,
        AutoRenderScale,
        MusicVolume,
        EffectsVolume,
        Fullscreen,
        Vibration
    };

    Kind kind;
    Setting setting;
    const char* label;
    int column; // 0 left, 1 right

    // The rows shown: the vibration switch only where the device can vibrate.
    static std::vector<SettingsRow> rows(bool vibrationOffered);

    // A slider's position for the value held (a value outside the range sits at its end;
    // a non-number at the default's place).
    float position(const PlayerSettings& s) const;
    // Sets the value at `position` (held within 0..1), on the setting's own steps. True
    // when the value changed.
    bool setPosition(PlayerSettings& s, float position) const;
    // A slider's value as the player reads it ("1.25", "80°", "75%").
    std::string valueText(const PlayerSettings& s) const;

    // A switch's state, and its flip.
    bool on(const PlayerSettings& s) const;
    void flip(PlayerSettings& s) const;
};

} // namespace zt
