#pragma once
#include <string>

#include "platform/media/Particle.h"
#include "platform/ui/Color.h"

namespace zt {

// What a particle effect stands for, which decides how its particles look when the scene
// leaves their colour at the default white.
enum class ParticleRole {
    Plain,     // drawn in its own colour
    Muzzle,    // a weapon's flash: drawn by the first-person weapon instead
    Blood,     // only while the player's blood option is on
    Explosion, // a barrel's blast: fire that turns to smoke and grows
    Impact,    // a shot meeting scenery: a spark, then dust
};

// The colour and size of one particle at its point of life. Every look fades the particle
// out as its life runs down.
class ParticleLook {
public:
    // The role a particle effect has by its object's name, for effects that nothing else
    // names ("Blood" under a van, "Explosao" under a barrel, copies of "ImpactEffect").
    static ParticleRole roleByName(const std::string& objectName);

    // False when the particle is not to be drawn (dead, or no size or colour to show).
    // `ownColour`: the effect's colour was set in the scene, so it wins over the role's.
    static bool look(ParticleRole role, bool ownColour, const Particle& particle, Color& colour, float& size);
};

} // namespace zt
