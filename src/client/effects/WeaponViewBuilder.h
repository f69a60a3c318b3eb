#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "client/DrawItem.h"
#include "client/effects/WeaponModel.h"
#include "game/GameView.h"
#include "platform/core/Ref.h"

namespace zt {

class EffectsScene;

// The weapon in the player's hands, drawn in the camera's eye space at the bottom right of
// the view: the model of the weapon in hand (GameView::weapon), swaying a little as the
// player breathes and turns, kicking back on every shot with a flash at the barrel's tip,
// lowered and tilted while it reloads, and swapped by lowering the old weapon and raising
// the new one. Shown only while a weapon is active and the scope is off. The first weapon
// seen (a level's start) is in the hands at once; later changes of weapon are animated.
//
// A shot is read from the weapon's count of presses that fired and the time of the last
// one, so a frame drawn long after the frames that ran (a session that draws only its
// screenshots) still shows a shot of the last 50 ms; the reload follows the weapon's
// reloading flag and reload time.
class WeaponViewBuilder {
public:
    // Seconds to lower a weapon out of view, and to raise the next one.
    static constexpr float kLowerSeconds = 0.15f;
    static constexpr float kRaiseSeconds = 0.20f;
    // The flash shows at full strength for kFlashSeconds of unscaled time after a shot
    // (always on the frame of the shot), then fades out over kFlashFadeSeconds: every frame
    // drawn in the first 50 ms after a shot shows it whole, whatever the frame rate.
    static constexpr float kFlashSeconds = 0.05f;
    static constexpr float kFlashFadeSeconds = 0.03f;
    // The last part of a reload, after the magazine is full, in which the weapon comes up.
    static constexpr float kReloadRaiseSeconds = GameView::kReloadTail;

    struct Pose {
        float recoil = 0.0f;  // 1 on the frame of a shot, settling to 0
        float reload = 0.0f;  // 0 ready, 1 fully lowered for the reload
        float swap = 0.0f;    // 0 in the hands, 1 out of view below
        float flash = 0.0f;   // 1 for kFlashSeconds after a shot, 0 when the flash is out
    };

    // `dt`: scaled seconds since the last build; `now`: the game's unscaled time
    // (Time::unscaledTime). The scope hides the weapon but does not stop its motion, so it
    // is where it should be when it shows again.
    void build(const EffectsScene& scene, float dt, double now, std::vector<DrawItem>& view);
    void reset();

    // What is shown now, for tests and for a HUD that wants it.
    bool shown() const { return shown_; }
    WeaponKind kind() const { return kind_; }
    const Pose& pose() const { return pose_; }
    std::uint32_t shots() const { return shots_; }

private:
    void follow(const GameView::Weapon& gun, float dt, double now);
    void turnLag(const EffectsScene& scene, float dt);
    glm::mat4 placement(const WeaponModel& model) const;
    void emit(const WeaponModel& model, const glm::mat4& base, std::vector<DrawItem>& view) const;

    Ref<const GameObject> weapon_;
    WeaponKind kind_ = WeaponKind::Pistol;
    WeaponKind leaving_ = WeaponKind::Pistol;
    bool shown_ = false;
    std::uint32_t lastShots_ = 0;
    std::uint32_t shots_ = 0;
    // The unscaled time of the last shot seen from the weapon in the hands.
    std::optional<double> flashFrom_;
    double clock_ = 0.0;
    bool reloading_ = false;
    float reloadTime_ = 0.0f;
    float reloadLength_ = 1.0f;
    // Seconds into a swap: below kLowerSeconds the old weapon goes down, then the new one
    // comes up; negative when no swap is under way.
    float swapTime_ = -1.0f;
    bool hasLeaving_ = false;
    Vec3 lastForward_{0.0f};
    bool hasLastForward_ = false;
    glm::vec2 lag_{0.0f};
    Pose pose_;
};

} // namespace zt
