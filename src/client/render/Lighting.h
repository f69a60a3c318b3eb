#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace zt {

class Environment;

// The light of a scene as the world is shaded by it: the sun, the hemisphere ambient and a
// darkening of walls toward their foot. The same formula runs in the world shader for
// moving things and here, once per scene, for the merged scenery.
struct Lighting {
    glm::vec3 toSun{0.0f, 1.0f, 0.0f}; // unit, toward the light
    glm::vec3 sunColor{1.0f};
    glm::vec3 ambientSky{0.4f};
    glm::vec3 ambientGround{0.3f};
    // How much darker a wall is at its foot than 1.4 m up (0: not at all).
    float groundShade = 0.28f;

    static Lighting of(const Environment& environment);

    // The colour `base` takes on a surface with unit normal `n` at height `y`.
    glm::vec3 shade(const glm::vec3& base, const glm::vec3& n, float y) const;
    // Changes whenever a field changes (rebuilding the scenery's colours).
    std::uint64_t signature() const;
};

} // namespace zt
