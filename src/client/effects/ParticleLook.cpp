/*
 * Turns a particle's age and its effect's role into the colour and size to draw, or a refusal to
 * draw it. A role found from an object's name goes into the look, which reduces age to a share of
 * life and blends fixed colours by it, unless the effect has its own colour. Nothing is kept
 * between calls, so the same inputs give the same look.
 */
#include "client/effects/ParticleLook.h"

#include <algorithm>
#include <cmath>

#include "game/ObjectNames.h"

namespace zt {

namespace {

Color mix(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Held within 0..1, NaN as 0 (a colour set by code is not checked on the way in).
float unit(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

constexpr Color kBloodFresh{0.62f, 0.03f, 0.03f, 1.0f};
constexpr Color kBloodDry{0.30f, 0.01f, 0.01f, 1.0f};
constexpr Color kFireCore{1.0f, 0.92f, 0.60f, 1.0f};
constexpr Color kFire{1.0f, 0.48f, 0.08f, 1.0f};
constexpr Color kEmber{0.38f, 0.13f, 0.05f, 1.0f};
constexpr Color kSmoke{0.24f, 0.23f, 0.22f, 1.0f};
constexpr Color kSpark{1.0f, 0.82f, 0.45f, 1.0f};
constexpr Color kDust{0.62f, 0.58f, 0.50f, 1.0f};
constexpr Color kFlash{1.0f, 0.85f, 0.40f, 1.0f};

} // namespace

ParticleRole ParticleLook::roleByName(const std::string& objectName) {
    if (objectName == ObjectNames::kBlood) return ParticleRole::Blood;
    if (objectName == ObjectNames::kExplosion) return ParticleRole::Explosion;
    if (objectName == ObjectNames::kImpactEffect) return ParticleRole::Impact;
    if (objectName == ObjectNames::kMuzzleFlash) return ParticleRole::Muzzle;
    return ParticleRole::Plain;
}

// On false, `colour` and `size` may be untouched or half worked out, so use them only after true.
bool ParticleLook::look(ParticleRole role, bool ownColour, const Particle& p, Color& colour, float& size) {
    // Written as a negated comparison so that a NaN lifetime is refused too, before the division.
    if (!(p.lifetime > 0.0f) || !std::isfinite(p.lifetime) || !std::isfinite(p.age)) return false;
    // t: how much of its life the particle has lived, 0 at birth, 1 at death.
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float left = 1.0f - t;
    size = p.size;
    if (ownColour || role == ParticleRole::Plain) {
        colour = Color{p.color.r, p.color.g, p.color.b, p.color.a * left};
    } else {
        switch (role) {
        case ParticleRole::Blood:
            colour = mix(kBloodFresh, kBloodDry, t);
            // Squaring holds blood opaque for longer: at half its life alpha is 0.75, not 0.5.
            colour.a = 1.0f - t * t;
            size *= 1.5f + t;
            break;
        case ParticleRole::Explosion:
            // Each band starts on the colour the last one ended on, so nothing jumps; t = 0.375
            // gives (0.375 - 0.2) / 0.35 = 0.5, midway from fire to ember.
            if (t < 0.2f)
                colour = mix(kFireCore, kFire, t / 0.2f);
            else if (t < 0.55f)
                colour = mix(kFire, kEmber, (t - 0.2f) / 0.35f);
            else
                colour = mix(kEmber, kSmoke, (t - 0.55f) / 0.45f);
            colour.a = 0.9f * left;
            size *= 8.0f + 12.0f * t;
            break;
        case ParticleRole::Impact:
            colour = t < 0.15f ? mix(kSpark, kDust, t / 0.15f) : kDust;
            colour.a = 0.8f * left;
            size *= 0.6f + 1.2f * t;
            break;
        case ParticleRole::Muzzle:
        case ParticleRole::Plain:
            colour = kFlash;
            colour.a = left;
            break;
        }
    }
    // Tested after the role's scaling, so a size that overflowed there is caught as well.
    if (!(size > 0.0f) || !std::isfinite(size)) return false;
    colour = Color{unit(colour.r), unit(colour.g), unit(colour.b), unit(colour.a)};
    return colour.a > 0.0f;
}

} // namespace zt
