#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class PrefStore;

// The player's own settings of the window client: how the view turns, how wide it is, at
// what scale the world is drawn, how loud music and effects are, whether the window fills
// the screen, and whether the device vibrates on shots and deaths (where it can). Kept in the game's
// store under keys of their own ("zt.settings." + name), beside the game's progress and
// never under one of its keys, each as decimal text ("1.25") or a flag ("True"/"False").
//
// A stored value that is missing, not a number, or outside its range reads as its default,
// value by value: one bad entry never resets the others.
class PlayerSettings {
public:
    struct Range {
        float min, max, defaultValue;
        bool contains(float v) const { return v >= min && v <= max; }
    };
    static constexpr Range kSensitivity{0.1f, 5.0f, 1.0f};     // times the base turning rate
    static constexpr Range kFieldOfView{50.0f, 100.0f, 60.0f}; // vertical degrees
    static constexpr Range kVolume{0.0f, 1.0f, 1.0f};
    static constexpr Range kRenderScale{0.5f, 1.0f, 1.0f}; // of the screen's size, for the 3D world
    static constexpr float kDefaultMusicVolume = 0.8f;

    static constexpr const char* kLookSensitivityX = "zt.settings.lookSensitivityX";
    static constexpr const char* kLookSensitivityY = "zt.settings.lookSensitivityY";
    static constexpr const char* kInvertY = "zt.settings.invertY";
    static constexpr const char* kFieldOfViewKey = "zt.settings.fieldOfView";
    static constexpr const char* kRenderScaleKey = "zt.settings.renderScale";
    static constexpr const char* kAutoRenderScale = "zt.settings.autoRenderScale";
    static constexpr const char* kMusicVolume = "zt.settings.musicVolume";
    static constexpr const char* kEffectsVolume = "zt.settings.effectsVolume";
    static constexpr const char* kFullscreen = "zt.settings.fullscreen";
    static constexpr const char* kVibration = "zt.settings.vibration";

    float lookSensitivityX = kSensitivity.defaultValue;
    float lookSensitivityY = kSensitivity.defaultValue;
    bool invertY = false;
    float fieldOfView = kFieldOfView.defaultValue;
    // The world is drawn at this scale of the screen; automatic: lowered below it (to half
    // at most) while frames run over their budget.
    float renderScale = kRenderScale.defaultValue;
    bool autoRenderScale = true;
    float musicVolume = kDefaultMusicVolume;
    float effectsVolume = kVolume.defaultValue;
    bool fullscreen = false;
    bool vibration = true;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;

    static PlayerSettings load(const PrefStore& store);
    // Writes every setting (values out of range are written as held within it). The write
    // is durable only after the store's Save(); see save().
    void write(PrefStore& store) const;
    // write() then the store's Save(), which also makes durable whatever the game wrote and
    // left unsaved. True when the store holds nothing unsaved afterwards.
    bool save(PrefStore& store) const;

    // Each value held within its range (a non-number becomes its default).
    PlayerSettings clamped() const;

    // The stored text of a number: up to three decimals, '.' whatever the locale.
    static std::string formatNumber(float value);
    // A plain decimal ("-1", "0.5", "60"): no exponent, spaces or locale; nullopt otherwise.
    static std::optional<float> parseNumber(std::string_view text);
};

} // namespace zt
