#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "client/render/Lighting.h"
#include "client/render/ShapeMesh.h"

namespace zt {

class MeshRenderer;

// One vertex of the merged scenery: in world space, already lit (the scenery never moves
// and the light of a scene is fixed), so drawing it only adds the fog.
struct BatchVertex {
    glm::vec3 position{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
};
static_assert(sizeof(BatchVertex) == 16, "the GL layout reads 16-byte vertices");

// A unit shape placed in an object's frame.
struct PlacedShape {
    UnitShape unit = UnitShape::Box;
    glm::mat4 local{1.0f};
};

// Turns MeshRenderers into unit shapes, and unit shapes into merged, indexed, lit vertices.
class MeshBuilder {
public:
    // A face is cut into at most this many cells a side, however large.
    static constexpr int kMaxCuts = 12;

    // The unit shapes that draw `mesh` in its object's frame (a capsule takes three);
    // returns how many of `out` it filled: 0 for a shape with no extent or a non-finite field.
    static int pieces(const MeshRenderer& mesh, std::array<PlacedShape, 3>& out);

    // Appends `unit` placed by `model`, shaded by `light` (or shown as it is when not `lit`).
    // With a `maxEdge`, the faces of boxes and planes are cut into a grid of cells no longer
    // than that, so the fog worked out per vertex follows the distance across a large face.
    void append(UnitShape unit, const glm::mat4& model, const glm::vec4& color, bool lit, const Lighting& light,
                float maxEdge = 0.0f);

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void clear() {
        vertices_.clear();
        indices_.clear();
    }

private:
    void face(const glm::mat4& model, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v,
              const glm::vec3& normal, const glm::vec4& color, bool lit, const Lighting& light, float maxEdge);
    void put(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color, bool lit,
             const Lighting& light);

    std::array<std::vector<MeshVertex>, kUnitShapeCount> units_;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// A colour of 0..1 parts as bytes, clamped.
std::array<std::uint8_t, 4> colorBytes(const glm::vec4& color);

} // namespace zt
