/*
 * Moves the player's settings between a PrefStore and a plain struct, with numbers kept as short
 * decimal text. Reading is strict: a value that is missing, malformed or out of range leaves that
 * setting at its default without touching the others. Writing goes through clamped(), so
 * out-of-range values are pulled in before they are formatted. parseNumber() and formatNumber()
 * work digit by digit, so the system's locale cannot change the decimal point.
 */
#include "client/settings/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/store/PrefStore.h"

namespace zt {
namespace {

// A number out of range is dropped for the fallback, not clamped as held() does it.
float readNumber(const PrefStore& store, const char* key, const PlayerSettings::Range& range, float fallback) {
    if (!store.HasKey(key)) return fallback;
    const std::optional<float> v = PlayerSettings::parseNumber(store.GetString(key));
    return v && range.contains(*v) ? *v : fallback;
}

// Only the exact spellings "True" and "False" count; other text, such as "true" or "1", gives the
// fallback.
bool readFlag(const PrefStore& store, const char* key, bool fallback) {
    if (!store.HasKey(key)) return fallback;
    const std::string text = store.GetString(key);
    if (text == "True") return true;
    if (text == "False") return false;
    return fallback;
}

// The finite test comes first because std::clamp would let a NaN through; infinities take the
// fallback as well.
float held(float v, const PlayerSettings::Range& range, float fallback) {
    return std::isfinite(v) ? std::clamp(v, range.min, range.max) : fallback;
}

} // namespace

// Accepts an optional minus, digits and at most one point. Exponents, blanks and a plus sign are
// refused.
std::optional<float> PlayerSettings::parseNumber(std::string_view text) {
    // Settings are short; anything long is not one of ours.
    if (text.empty() || text.size() > 24) return std::nullopt;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) ++i;
    double value = 0.0;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) value = value * 10.0 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, scale *= 0.1) value += (text[i] - '0') * scale;
    }
    // Leftover characters make the whole text invalid, and "-" or "." alone fails for lack of
    // digits. "5." and ".5" both pass.
    if (i != text.size() || digits == 0) return std::nullopt;
    return static_cast<float>(negative ? -value : value);
}

// Rounds to thousandths and works in integers from there: 1.05 becomes 1050, whole 1 and fraction
// 50, which is padded to "050" and trimmed to give "1.05".
std::string PlayerSettings::formatNumber(float value) {
    if (!std::isfinite(value)) return "0";
    // Bounding the value keeps the product within a thousand million, so llround() cannot
    // overflow.
    const double clampedValue = std::clamp(static_cast<double>(value), -1e6, 1e6);
    const auto thousandths = static_cast<std::int64_t>(std::llround(clampedValue * 1000.0));
    const std::int64_t whole = (thousandths < 0 ? -thousandths : thousandths) / 1000;
    std::int64_t fraction = (thousandths < 0 ? -thousandths : thousandths) % 1000;
    // The sign comes from the rounded number, so -0.0001 is written as "0" and not "-0".
    std::string out = (thousandths < 0 ? "-" : "") + std::to_string(whole);
    if (fraction != 0) {
        std::string decimals = std::to_string(fraction);
        decimals.insert(0, 3 - decimals.size(), '0');
        while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
        out += "." + decimals;
    }
    return out;
}

// `s` starts with the defaults, and each field passes its own as the fallback.
PlayerSettings PlayerSettings::load(const PrefStore& store) {
    PlayerSettings s;
    s.lookSensitivityX = readNumber(store, kLookSensitivityX, kSensitivity, s.lookSensitivityX);
    s.lookSensitivityY = readNumber(store, kLookSensitivityY, kSensitivity, s.lookSensitivityY);
    s.invertY = readFlag(store, kInvertY, s.invertY);
    s.fieldOfView = readNumber(store, kFieldOfViewKey, kFieldOfView, s.fieldOfView);
    s.renderScale = readNumber(store, kRenderScaleKey, kRenderScale, s.renderScale);
    s.autoRenderScale = readFlag(store, kAutoRenderScale, s.autoRenderScale);
    s.musicVolume = readNumber(store, kMusicVolume, kVolume, s.musicVolume);
    s.effectsVolume = readNumber(store, kEffectsVolume, kVolume, s.effectsVolume);
    s.fullscreen = readFlag(store, kFullscreen, s.fullscreen);
    s.vibration = readFlag(store, kVibration, s.vibration);
    return s;
}

// The flags come over with the copy of *this; only the numbers need a check.
PlayerSettings PlayerSettings::clamped() const {
    const PlayerSettings d;
    PlayerSettings s = *this;
    s.lookSensitivityX = held(lookSensitivityX, kSensitivity, d.lookSensitivityX);
    s.lookSensitivityY = held(lookSensitivityY, kSensitivity, d.lookSensitivityY);
    s.fieldOfView = held(fieldOfView, kFieldOfView, d.fieldOfView);
    s.renderScale = held(renderScale, kRenderScale, d.renderScale);
    s.musicVolume = held(musicVolume, kVolume, d.musicVolume);
    s.effectsVolume = held(effectsVolume, kVolume, d.effectsVolume);
    return s;
}

// Clamps first because readNumber() would discard an out-of-range number at the next load.
void PlayerSettings::write(PrefStore& store) const {
    const PlayerSettings s = clamped();
    store.SetString(kLookSensitivityX, formatNumber(s.lookSensitivityX));
    store.SetString(kLookSensitivityY, formatNumber(s.lookSensitivityY));
    store.SetBool(kInvertY, s.invertY);
    store.SetString(kFieldOfViewKey, formatNumber(s.fieldOfView));
    store.SetString(kRenderScaleKey, formatNumber(s.renderScale));
    store.SetBool(kAutoRenderScale, s.autoRenderScale);
    store.SetString(kMusicVolume, formatNumber(s.musicVolume));
    store.SetString(kEffectsVolume, formatNumber(s.effectsVolume));
    store.SetBool(kFullscreen, s.fullscreen);
    store.SetBool(kVibration, s.vibration);
}

// The values are set in the store before Save() runs, and its result is passed on to the caller.
bool PlayerSettings::save(PrefStore& store) const {
    write(store);
    return store.Save();
}

} // namespace zt
