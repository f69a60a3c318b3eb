/*
 * Holds the table of the panel's rows and ties each slider or switch to one field of
 * PlayerSettings. sliderValue() and switchValue() turn a row's setting into a pointer to its
 * field, and the reading and writing methods go through them, so a row of the wrong kind gives 0,
 * an empty text, false or no change. position() and setPosition() are inverses up to rounding and
 * must keep the same curve, or the knob would drift away from the pointer.
 */
#include "client/settings/SettingsRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zt {
namespace {

using Setting = SettingsRow::Setting;
using Kind = SettingsRow::Kind;

// Finiteness is tested first because comparisons with a NaN are false, so clamping alone would let
// one through.
float held(float v, const PlayerSettings::Range& r) {
    return std::isfinite(v) ? std::clamp(v, r.min, r.max) : r.defaultValue;
}
float unit(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

// The setting a row reads and writes; null for none of its kind. `S` is PlayerSettings,
// const or not.
template <class S> auto sliderValue(S& s, Setting which) -> decltype(&s.renderScale) {
    switch (which) {
    case Setting::LookSensitivityX:
        return &s.lookSensitivityX;
    case Setting::LookSensitivityY:
        return &s.lookSensitivityY;
    case Setting::FieldOfView:
        return &s.fieldOfView;
    case Setting::RenderScale:
        return &s.renderScale;
    case Setting::MusicVolume:
        return &s.musicVolume;
    case Setting::EffectsVolume:
        return &s.effectsVolume;
    default:
        return nullptr;
    }
}

// As in sliderValue(), the pointer type follows S: on() gets a const bool* from const settings,
// flip() a writable one.
template <class S> auto switchValue(S& s, Setting which) -> decltype(&s.invertY) {
    switch (which) {
    case Setting::InvertY:
        return &s.invertY;
    case Setting::AutoRenderScale:
        return &s.autoRenderScale;
    case Setting::Fullscreen:
        return &s.fullscreen;
    case Setting::Vibration:
        return &s.vibration;
    default:
        return nullptr;
    }
}

const PlayerSettings::Range& rangeOf(Setting which) {
    switch (which) {
    case Setting::LookSensitivityX:
    case Setting::LookSensitivityY:
        return PlayerSettings::kSensitivity;
    case Setting::FieldOfView:
        return PlayerSettings::kFieldOfView;
    case Setting::RenderScale:
        return PlayerSettings::kRenderScale;
    // Serves the two volumes. Callers ask only after sliderValue() has found a field, so a new
    // slider needs a case there and, unless it runs from 0 to 1, one here.
    default:
        return PlayerSettings::kVolume;
    }
}

bool sensitivity(Setting which) { return which == Setting::LookSensitivityX || which == Setting::LookSensitivityY; }

} // namespace

std::vector<SettingsRow> SettingsRow::rows(bool vibrationOffered) {
    std::vector<SettingsRow> out = {
        {Kind::Heading, Setting::None, "LOOKING AROUND", 0},
        {Kind::Slider, Setting::LookSensitivityX, "Horizontal sensitivity", 0},
        {Kind::Slider, Setting::LookSensitivityY, "Vertical sensitivity", 0},
        {Kind::Switch, Setting::InvertY, "Invert vertical look", 0},
        {Kind::Slider, Setting::FieldOfView, "Field of view", 0},
        {Kind::Slider, Setting::RenderScale, "Render scale", 0},
        {Kind::Switch, Setting::AutoRenderScale, "Lower it when frames run late", 0},
        {Kind::Heading, Setting::None, "SOUND", 1},
        {Kind::Slider, Setting::MusicVolume, "Music volume", 1},
        {Kind::Slider, Setting::EffectsVolume, "Effects volume", 1},
        {Kind::Heading, Setting::None, "SCREEN", 1},
        {Kind::Switch, Setting::Fullscreen, "Full screen (F11)", 1},
    };
    // Appended last, so the other rows keep their places in the list whether or not it is there.
    if (vibrationOffered) out.push_back({Kind::Switch, Setting::Vibration, "Vibrate on shots and deaths", 1});
    return out;
}

float SettingsRow::position(const PlayerSettings& s) const {
    const float* v = sliderValue(s, setting);
    if (!v) return 0.0f;
    const PlayerSettings::Range& r = rangeOf(setting);
    const float x = held(*v, r);
    // Equal ratios take equal distances: a sensitivity of 1 in the range 0.1 to 5 sits at ln 10 /
    // ln 50 = 0.59, not at the 0.18 a linear scale would give.
    if (sensitivity(setting)) return unit(std::log(x / r.min) / std::log(r.max / r.min));
    return unit((x - r.min) / (r.max - r.min));
}

bool SettingsRow::setPosition(PlayerSettings& s, float position) const {
    float* v = sliderValue(s, setting);
    if (!v) return false;
    const PlayerSettings::Range& r = rangeOf(setting);
    const float t = unit(position);
    float x = 0.0f;
    switch (setting) {
    case Setting::LookSensitivityX:
    case Setting::LookSensitivityY:
        // Logarithmic: a step near the slow end is as fine as one near the fast end; shown
        // and kept to two decimals.
        x = std::round(r.min * std::pow(r.max / r.min, t) * 100.0f) / 100.0f;
        break;
    case Setting::FieldOfView:
        // Whole degrees: t = 0.25 gives 62.5, which rounds to 63.
        x = std::round(r.min + (r.max - r.min) * t);
        break;
    case Setting::RenderScale:
        // Twenty steps to the unit make steps of 0.05: t = 0.33 gives 0.665, times 20 is 13.3,
        // rounded 13, so 0.65.
        x = std::round((r.min + (r.max - r.min) * t) * 20.0f) / 20.0f;
        break;
    default:
        x = std::round((r.min + (r.max - r.min) * t) * 100.0f) / 100.0f;
        break;
    }
    // Rounding in float may land a hair past an end of the range.
    x = std::clamp(x, r.min, r.max);
    // Exact comparison is enough, since one step always rounds to the same float; a knob held
    // still reports no change. A stored NaN differs from everything and is replaced.
    if (x == *v) return false;
    *v = x;
    return true;
}

std::string SettingsRow::valueText(const PlayerSettings& s) const {
    const float* v = sliderValue(s, setting);
    if (!v) return "";
    // Uses the same held value as position(), so the text and the knob agree even for a value out
    // of range.
    const float x = held(*v, rangeOf(setting));
    char text[32];
    if (sensitivity(setting))
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
    else if (setting == Setting::FieldOfView)
        std::snprintf(text, sizeof text, "%d\xC2\xB0", static_cast<int>(std::lround(x)));
    else
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(x * 100.0f)));
    return text;
}

bool SettingsRow::on(const PlayerSettings& s) const {
    const bool* v = switchValue(s, setting);
    return v && *v;
}

void SettingsRow::flip(PlayerSettings& s) const {
    if (bool* v = switchValue(s, setting)) *v = !*v;
}

} // namespace zt
