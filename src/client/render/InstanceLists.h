#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "client/DrawItem.h"
#include "client/render/ShapeMesh.h"

namespace zt {

// One unit shape to draw, as the instanced draw reads it.
struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float lit = 1.0f;
};
static_assert(sizeof(Instance) == 84, "the GL layout reads 84-byte instances");

struct ShapedInstance {
    UnitShape shape = UnitShape::Box;
    Instance instance;
};

struct LineVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

// Instances of one frame: the opaque ones by shape (drawn one call per shape), the blended
// ones in the order they are to be drawn.
struct InstanceLists {
    std::array<std::vector<Instance>, kUnitShapeCount> opaque;
    std::vector<ShapedInstance> blended;

    void add(UnitShape shape, const glm::mat4& model, const glm::vec4& color, bool lit);
    // Adds effect items: the solid ones among the opaque, the blended ones in order.
    void add(const std::vector<DrawItem>& items);
    void clear();
    std::size_t opaqueCount() const;
};

} // namespace zt
