#pragma once
#include <cstdint>

#include "client/DrawItem.h"
#include "client/effects/EffectsScene.h"
#include "client/effects/HealthBarBuilder.h"
#include "client/effects/HitMarkerBuilder.h"
#include "client/effects/ParticleBuilder.h"
#include "client/effects/ReloadRingBuilder.h"
#include "client/effects/SpriteBuilder.h"
#include "client/effects/WeaponViewBuilder.h"

namespace zt {

class Engine;

// Everything the client draws besides the scene's own objects, built on the CPU once per
// drawn frame (after the game's tick, before the renderer runs): particles, bullet holes
// and sprites, the health bars of world-space canvases in `world`; the first-person weapon
// and its flash, then the hit marker and the reload ring round the crosshair, in `view`.
// No GL here. The list's vectors keep their storage, so a frame
// allocates nothing once the busiest frame so far has been seen.
//
// `world` order: holes and sprites, then particles (all blended), health bars (solid).
class EffectsPass {
public:
    void build(Engine& engine, DrawList& out);

    const WeaponViewBuilder& weapon() const { return weapon_; }
    const EffectsScene& scene() const { return scene_; }
    const HitMarkerBuilder& hitMarker() const { return marker_; }
    const ReloadRingBuilder& reloadRing() const { return ring_; }

private:
    EffectsScene scene_;
    ParticleBuilder particles_;
    SpriteBuilder sprites_;
    HealthBarBuilder bars_;
    WeaponViewBuilder weapon_;
    HitMarkerBuilder marker_;
    ReloadRingBuilder ring_;
    std::uint32_t epoch_ = 0;
    // The blood flag as read when the blood now in the air appeared: it cannot change
    // before that blood is gone (the options are a screen of their own).
    bool bloodKnown_ = false;
    bool bloodOn_ = false;
    double lastTime_ = 0.0;
};

} // namespace zt
