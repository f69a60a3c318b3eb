#include "client/effects/WeaponViewBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "client/effects/EffectsScene.h"
#include "client/effects/ViewBasis.h"
#include "platform/app/Camera.h"
#include "platform/core/GameObject.h"

namespace zt {

namespace {

constexpr float kShortestReload = 0.3f;
constexpr float kShotWindow = 0.25f;
constexpr float kLongestReload = 10.0f;
// The barrel turned this many degrees toward the middle of the view.
constexpr float kInwardDegrees = -3.0f;
// Breathing: metres of drift across and up, and its pace in radians a second.
constexpr float kBreathAcross = 0.004f, kBreathUp = 0.003f, kBreathPace = 1.1f;
// Turning the view leaves the weapon behind by this many metres per radian a second.
constexpr float kLagPerTurn = 0.012f, kLagMost = 0.03f, kLagSettle = 10.0f;
// The reload's pose: metres aside, down and back, degrees of roll and of barrel down.
constexpr Vec3 kReloadShift{-0.03f, -0.05f, -0.02f};
constexpr float kReloadRoll = 35.0f, kReloadPitch = 8.0f;
// The swap's pose: out of view below the bottom edge, barrel down.
constexpr float kSwapDrop = 0.28f, kSwapPitch = 35.0f;

// A ray of the flash is this share of the flash's size across.
constexpr float kRayWidth = 0.28f;
constexpr Color kFlashOuter{1.0f, 0.55f, 0.12f, 0.85f};
constexpr Color kFlashInner{1.0f, 0.95f, 0.75f, 1.0f};

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How strong the flash is `since` seconds after its shot.
float flashShown(double since) {
    const double fade = since - WeaponViewBuilder::kFlashSeconds;
    if (fade <= 0.0) return 1.0f;
    return static_cast<float>(std::max(0.0, 1.0 - fade / WeaponViewBuilder::kFlashFadeSeconds));
}

float reloadLength(const GameView::Weapon& weapon) {
    const float t = weapon.reloadSeconds;
    return std::isfinite(t) && t > 0.0f ? std::clamp(t, kShortestReload, kLongestReload) : 1.0f;
}

// How far down a reload of `length` seconds is `t` seconds in: down quickly, held while the
// magazine is changed, up in the last part.
float lowered(float t, float length) {
    const float down = std::min(0.2f, 0.3f * length);
    const float up = std::min(WeaponViewBuilder::kReloadRaiseSeconds, 0.4f * length);
    if (t < down) return smooth(t / down);
    if (t < length - up) return 1.0f;
    return 1.0f - smooth((t - (length - up)) / up);
}

// The weapon stays out of the way whenever the overlay is up, even before the view narrows.
bool scoped(const GameView::Scope& scope) { return scope.zoomed || scope.overlayShown; }

} // namespace

void WeaponViewBuilder::reset() {
    weapon_ = nullptr;
    shown_ = false;
    hasLeaving_ = false;
    swapTime_ = -1.0f;
    reloading_ = false;
    flashFrom_.reset();
    hasLastForward_ = false;
    lag_ = glm::vec2{0.0f};
    pose_ = Pose{};
}

void WeaponViewBuilder::follow(const GameView::Weapon& gun, float dt, double now) {
    const float reloadNow = reloading_ ? lowered(reloadTime_, reloadLength_) : 0.0f;
    if (gun.object != weapon_.get()) {
        if (shown_) {
            // A weapon already going down keeps going; otherwise the one in view goes down
            // from the height it had reached, so quick presses never make it jump.
            const bool lowering = hasLeaving_ && swapTime_ >= 0.0f && swapTime_ < kLowerSeconds;
            if (!lowering) {
                leaving_ = kind_;
                swapTime_ = swapTime_ >= 0.0f ? kLowerSeconds * pose_.swap : 0.0f;
            }
            hasLeaving_ = true;
        } else {
            // The first weapon of a level is simply in the hands: a level (or a screenshot
            // of one) never opens on empty hands.
            hasLeaving_ = false;
            swapTime_ = -1.0f;
        }
        weapon_ = gun.object;
        kind_ = WeaponModel::forTag(gun.key).kind;
        // Shots fired before it was in the hands are not this weapon's to show.
        lastShots_ = gun.shotsFired;
        flashFrom_.reset();
        pose_.recoil = 0.0f;
        reloadLength_ = reloadLength(gun);
        reloading_ = gun.reloading;
        // A weapon put away mid-reload comes back still waiting for its magazine.
        reloadTime_ = reloading_ ? reloadLength_ - std::min(kReloadRaiseSeconds, 0.4f * reloadLength_) : 0.0f;
    }
    shown_ = true;
    clock_ += dt;

    // Kick and flash.
    const WeaponModel& model = WeaponModel::of(kind_);
    pose_.recoil *= std::exp(-dt / model.kickSeconds);
    // A shot found long after it was fired (a gap between two drawn frames) kicks no more.
    const double sinceShot = now - gun.lastShotTime;
    if (gun.shotsFired != lastShots_) {
        if (sinceShot <= kShotWindow) pose_.recoil = 1.0f;
        flashFrom_ = gun.lastShotTime;
        ++shots_;
    }
    lastShots_ = gun.shotsFired;
    pose_.flash = flashFrom_ ? flashShown(now - *flashFrom_) : 0.0f;

    // Reload: the motion runs its own clock from the moment the weapon starts reloading,
    // waits lowered as long as the weapon is still reloading, then comes up.
    if (gun.reloading && !reloading_) {
        reloading_ = true;
        reloadTime_ = 0.0f;
        reloadLength_ = reloadLength(gun);
    }
    if (reloading_) {
        const float up = std::min(kReloadRaiseSeconds, 0.4f * reloadLength_);
        if (!gun.reloading && reloadTime_ < reloadLength_ - up) {
            // Refilled early: come up from the height reached.
            reloadTime_ = reloadLength_ - up * reloadNow;
        }
        reloadTime_ += dt;
        if (gun.reloading) reloadTime_ = std::min(reloadTime_, reloadLength_ - up);
        if (!gun.reloading && reloadTime_ >= reloadLength_) reloading_ = false;
    }
    pose_.reload = reloading_ ? lowered(reloadTime_, reloadLength_) : 0.0f;

    // Swap: the old weapon goes down, then this one comes up.
    if (swapTime_ >= 0.0f) {
        swapTime_ += dt;
        if (swapTime_ >= kLowerSeconds + kRaiseSeconds) {
            swapTime_ = -1.0f;
            hasLeaving_ = false;
        }
    }
    if (swapTime_ < 0.0f)
        pose_.swap = 0.0f;
    else if (swapTime_ < kLowerSeconds)
        pose_.swap = hasLeaving_ ? smooth(swapTime_ / kLowerSeconds) : 1.0f;
    else
        pose_.swap = 1.0f - smooth((swapTime_ - kLowerSeconds) / kRaiseSeconds);
}

void WeaponViewBuilder::turnLag(const EffectsScene& scene, float dt) {
    const Transform& eye = scene.camera()->transform();
    const Quat rotation = ViewBasis::safeRotation(eye.rotation());
    const Vec3 forward = rotation * kForward;
    if (hasLastForward_ && dt > 0.0f) {
        // Where the view looked a frame ago, seen from where it looks now: after a turn to
        // the left the old line lies to the right, and the weapon trails toward it.
        const Vec3 before = glm::inverse(rotation) * lastForward_;
        const glm::vec2 target = glm::clamp(glm::vec2{before.x, before.y} / dt * kLagPerTurn, -kLagMost, kLagMost);
        lag_ += (target - lag_) * (1.0f - std::exp(-dt * kLagSettle));
        if (!std::isfinite(lag_.x) || !std::isfinite(lag_.y)) lag_ = glm::vec2{0.0f};
    }
    lastForward_ = forward;
    hasLastForward_ = true;
}

glm::mat4 WeaponViewBuilder::placement(const WeaponModel& model) const {
    const float r = pose_.reload, s = pose_.swap, k = pose_.recoil;
    const float c = static_cast<float>(std::fmod(clock_, 1.0e4));
    Vec3 at = model.hold;
    at.x += kBreathAcross * std::sin(kBreathPace * c) + lag_.x;
    at.y += kBreathUp * std::sin(2.0f * kBreathPace * c) + lag_.y;
    at += kReloadShift * r;
    at.y -= kSwapDrop * s;
    at.z -= model.kickBack * k;
    // Turned about the hand: toward the middle, then pitched (kick up, reload and swap
    // down), then rolled about the barrel for the reload.
    glm::mat4 m = glm::translate(glm::mat4{1.0f}, at);
    m = glm::rotate(m, glm::radians(kInwardDegrees), glm::vec3{0.0f, 1.0f, 0.0f});
    m = glm::rotate(m, glm::radians(-model.kickDegrees * k + kReloadPitch * r + kSwapPitch * s),
                    glm::vec3{1.0f, 0.0f, 0.0f});
    return glm::rotate(m, glm::radians(kReloadRoll * r), glm::vec3{0.0f, 0.0f, 1.0f});
}

void WeaponViewBuilder::emit(const WeaponModel& model, const glm::mat4& base, std::vector<DrawItem>& view) const {
    DrawItem item;
    for (const WeaponPart& part : model.parts) {
        item.shape = part.shape;
        item.model = base * WeaponModel::partMatrix(part);
        item.color = part.color;
        ViewBasis::push(view, item);
    }
    if (pose_.flash <= 0.0f) return;
    // Just past the tip, so the flash stands clear of the barrel's end.
    const Vec3 tip{base * glm::vec4(model.muzzle + Vec3{0.0f, 0.0f, model.flashSize * 0.35f}, 1.0f)};
    const ViewBasis eye; // the eye's own axes: quads face back at it
    const float size = model.flashSize * (0.7f + 0.3f * pose_.flash);
    const float roll = static_cast<float>((shots_ * 37u) % 90u);
    item.shape = Primitive::Quad;
    item.lit = false;
    item.blend = true;
    // Three thin rays crossing at the tip make a six-pointed star, with a bright core.
    item.color = kFlashOuter;
    item.color.a *= pose_.flash;
    for (float ray = 0.0f; ray < 180.0f; ray += 60.0f) {
        item.model = eye.billboard(tip, size, size * kRayWidth, roll + ray);
        ViewBasis::push(view, item);
    }
    item.model = eye.billboard(tip, size * 0.45f, size * 0.45f, roll + 45.0f);
    item.color = kFlashInner;
    item.color.a *= pose_.flash;
    ViewBasis::push(view, item);
}

void WeaponViewBuilder::build(const EffectsScene& scene, float dt, double now, std::vector<DrawItem>& view) {
    const GameView::Weapon& gun = scene.weapon();
    if (!gun.object || !scene.camera()) {
        reset();
        return;
    }
    follow(gun, dt, now);
    turnLag(scene, dt);
    if (scoped(scene.scope())) return;
    // In the first part of a swap the old weapon is the one going down.
    const bool leavingShown = hasLeaving_ && swapTime_ >= 0.0f && swapTime_ < kLowerSeconds;
    const WeaponModel& model = WeaponModel::of(leavingShown ? leaving_ : kind_);
    emit(model, placement(model), view);
}

} // namespace zt
