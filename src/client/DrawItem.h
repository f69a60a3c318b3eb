#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/ui/Color.h"

namespace zt {

// The unit shapes the renderer keeps on the GPU. Box: a 1x1x1 cube centred on the origin.
// Sphere: radius 1. Cylinder: radius 1 from y = -1 to y = 1, closed. Quad: a 1x1 square in
// the x-y plane facing -z (decals, particles and bars turned toward the eye).
enum class Primitive { Box, Sphere, Cylinder, Quad };

// One shape to draw: the unit shape placed by `model`.
struct DrawItem {
    Primitive shape = Primitive::Box;
    glm::mat4 model{1.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Unlit items ignore the sun (flashes, sparks, health bars); blended items are drawn
    // after the solid ones, without writing depth, in the order given.
    bool lit = true;
    bool blend = false;
};

// What a frame draws besides the scene's own objects: `world` in world space with the
// camera's projection; `view` in the camera's eye space (x right, y up, z forward), over a
// cleared depth buffer, so the first-person weapon never sinks into a wall.
struct DrawList {
    std::vector<DrawItem> world;
    std::vector<DrawItem> view;
    void clear() {
        world.clear();
        view.clear();
    }
};

} // namespace zt
