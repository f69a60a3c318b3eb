#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "client/DrawItem.h"
#include "client/effects/EffectsPass.h"
#include "combat/CombatFixture.h"

namespace zt::effectstest {

// The combat fixture's small level (camera at (0, 1, 0) looking along +z, real physics,
// store, sounds and weapons) with the effects pass run after each frame, as the window
// does before it draws.
class EffectsFixture : public combattest::CombatFixture {
protected:
    // Builds this frame's list from the scene as it stands.
    const DrawList& draw();
    // One frame of the game, then the list built from it.
    const DrawList& step();
    // Frames of 1/60 s for `seconds` of game time, the list built after each one.
    const DrawList& stepFor(float seconds);

    static Vec3 centre(const DrawItem& item) { return Vec3{item.model[3]}; }
    // The unit shape's extent along its own x and y axes, in the list's space.
    static float width(const DrawItem& item) { return glm::length(Vec3{item.model[0]}); }
    static float height(const DrawItem& item) { return glm::length(Vec3{item.model[1]}); }
    // The way a quad's face looks (its local -z), unit length.
    static Vec3 facing(const DrawItem& item) { return -glm::normalize(Vec3{item.model[2]}); }
    static bool finite(const glm::mat4& m);
    static bool allFinite(const DrawList& list);
    // Items of the list that are blended quads (particles, holes, flashes).
    static std::vector<DrawItem> blendedQuads(const std::vector<DrawItem>& items);

    EffectsPass pass;
    DrawList list;
};

} // namespace zt::effectstest
