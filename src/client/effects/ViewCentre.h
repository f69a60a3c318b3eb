#pragma once
#include <glm/vec2.hpp>

#include "client/DrawItem.h"

namespace zt {

class Camera;

// Flat marks around the middle of the view, where the crosshair is, built in the eye's
// space for DrawList::view. Sizes and places are shares of the view's height, so a mark
// keeps its size on the screen whatever the window and the field of view (the scope).
class ViewCentre {
public:
    // How far in front of the eye the marks lie: past the view's near plane, nearer than
    // the weapon in the hands.
    static constexpr float kDepth = 0.2f;

    explicit ViewCentre(const Camera& camera);

    // A bar centred at `at` (x right, y up from the middle), `length` by `thickness`,
    // turned `degrees` counter-clockwise from lying along x; unlit and blended.
    DrawItem bar(glm::vec2 at, float length, float thickness, float degrees, const Color& color) const;

    // Eye-space metres per share of the view's height at kDepth.
    float unit() const { return unit_; }

private:
    float unit_;
};

} // namespace zt
