#pragma once
#include <vector>

#include "client/DrawItem.h"

namespace zt {

class EffectsScene;
class ViewBasis;

// Every live particle of the scene's effects as one unlit, blended quad facing the camera,
// in its colour and size, fading as its life runs down. Blood is drawn only while the
// player's blood option is on; a weapon's own flash is left to the first-person weapon.
class ParticleBuilder {
public:
    void build(const EffectsScene& scene, const ViewBasis& view, bool bloodOn, std::vector<DrawItem>& world) const;
};

} // namespace zt
