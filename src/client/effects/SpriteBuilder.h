#pragma once
#include <cstdint>
#include <vector>

#include "client/DrawItem.h"

namespace zt {

class EffectsScene;

// Bullet holes and other world sprites. A hole is a small dark disc lying flat on the
// surface it was shot into (the hole object's up axis is the surface normal, as the weapon
// places it), lifted a little off the surface so the two never fight over depth, and
// faded out over its last second when its DestroyHole removes it at a known time. Any
// other sprite is a flat quad in its colour, facing along its object's forward axis.
class SpriteBuilder {
public:
    // The life a DestroyHole gives its object, and the part of it spent fading out.
    static constexpr float kHoleLifetime = 5.0f;
    static constexpr float kHoleFade = 1.0f;
    static constexpr float kHoleSize = 0.11f; // across, metres
    static constexpr float kHoleLift = 0.01f; // off the surface, metres

    // `now`: the game's scaled clock, from which each hole's age is counted since the
    // frame it was first drawn.
    void build(const EffectsScene& scene, double now, std::vector<DrawItem>& world);
    // Forgets every hole's age (a new engine).
    void reset() {
        ages_.clear();
        next_.clear();
    }

private:
    struct Age {
        std::uint64_t creationOrder;
        double firstSeen;
    };
    double firstSeen(std::uint64_t creationOrder, double now);

    // Sorted by creation order, as the scene lists its objects, so one merge per frame
    // matches the holes to their ages: `ages_` from the last frame, `next_` for this one.
    std::vector<Age> ages_;
    std::vector<Age> next_;
    std::size_t cursor_ = 0;
};

} // namespace zt
