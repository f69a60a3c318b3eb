#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Color.h"

namespace zt {

class Engine;
template <class T>
class Fields;

// The light and air of a scene: the sky's gradient, the sun, the ambient light from the
// sky above and the ground below, the distance fog and the rain. The client takes the first active
// one; a scene without one has a clear day (the defaults).
class Environment : public ComponentOf<Environment> {
public:
    static void Describe(Fields<Environment>& f);

    Color skyColor{0.32f, 0.55f, 0.86f, 1.0f};     // straight up
    Color horizonColor{0.74f, 0.84f, 0.92f, 1.0f}; // at the horizon and below
    // The direction the sunlight travels (down is negative y); a zero vector is straight down.
    Vec3 sunDirection{-0.45f, -0.8f, -0.4f};
    Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    Color ambientSkyColor{0.42f, 0.48f, 0.58f, 1.0f};    // light on surfaces facing up
    Color ambientGroundColor{0.30f, 0.27f, 0.22f, 1.0f}; // light on surfaces facing down
    Color fogColor{0.74f, 0.84f, 0.92f, 1.0f};
    // Per metre; the fog's share of a point d metres away is 1 - exp(-(density * d)^2).
    float fogDensity = 0.004f;
    // Windows and street lamps show their glow colour (night).
    bool lampsLit = false;
    // How hard it rains, from 0 (dry) to 1 (a downpour): streaks falling round the eye.
    float rain = 0.0f;

    // The unit direction the sunlight travels, straight down for a zero or non-finite field.
    Vec3 sunTravel() const;

    // The first active, enabled environment in creation order; null when there is none.
    static const Environment* find(const Engine& engine);
};

} // namespace zt
