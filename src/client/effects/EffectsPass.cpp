#include "client/effects/EffectsPass.h"

#include <algorithm>

#include "client/effects/ViewBasis.h"
#include "game/GameView.h"
#include "platform/app/Camera.h"
#include "platform/core/Engine.h"

namespace zt {

namespace {
// A longer gap between two drawn frames (a stall, a loading scene, a scripted session that
// draws only its screenshots) counts as this much: motions finish, nothing runs away.
constexpr double kLongestStep = 1.0;
} // namespace

void EffectsPass::build(Engine& engine, DrawList& out) {
    out.clear();
    const double now = engine.time().time();
    if (engine.epoch() != epoch_) {
        epoch_ = engine.epoch();
        lastTime_ = now;
        sprites_.reset();
        weapon_.reset();
    }
    // Scaled game time: everything here stands still while the game is paused, as the
    // weapon's own reload does.
    const float dt = static_cast<float>(std::clamp(now - lastTime_, 0.0, kLongestStep));
    lastTime_ = now;

    scene_.collect(engine);
    const Camera* camera = scene_.camera();
    if (!camera) {
        weapon_.reset();
        marker_ = HitMarkerBuilder{};
        ring_ = ReloadRingBuilder{};
        return;
    }
    const ViewBasis view(*camera);

    sprites_.build(scene_, now, out.world);
    const bool anyBlood = std::any_of(scene_.effects().begin(), scene_.effects().end(),
                                      [](const EffectsScene::Effect& e) { return e.role == ParticleRole::Blood; });
    if (!anyBlood)
        bloodKnown_ = false;
    else if (!bloodKnown_) {
        // Each read deciphers the stored row, so it is read only when blood appears.
        bloodOn_ = GameView(engine).bloodOn();
        bloodKnown_ = true;
    }
    particles_.build(scene_, view, anyBlood && bloodOn_, out.world);
    bars_.build(scene_, view, out.world);
    const double wallNow = engine.time().unscaledTime();
    weapon_.build(scene_, dt, wallNow, out.view);
    marker_.build(scene_, wallNow, out.view);
    ring_.build(scene_, out.view);
}

} // namespace zt
