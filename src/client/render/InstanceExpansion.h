#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "client/render/InstanceLists.h"
#include "client/render/ShapeMesh.h"

namespace zt {

// One vertex of a unit shape with its instance's attributes beside it: what an instanced
// draw reads per vertex and per instance, read per vertex instead, so that the same vertex
// shader gives the same picture from one plain indexed draw.
struct ExpandedVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    Instance instance;
};
static_assert(sizeof(ExpandedVertex) == 108, "the GL layout reads 108-byte expanded vertices");

// Instanced draws written out as plain ones. SwiftShader (the software GPU of a browser
// without one) runs an instanced draw as one draw per instance, each with its own fixed
// cost: a level's few hundred small shapes took it ~10 ms a frame that way, against ~1 ms
// for the same triangles in a few plain draws.
class InstanceExpansion {
public:
    struct Mesh {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    // `count` instances of one shape from `first` in the instance array.
    struct Run {
        UnitShape shape = UnitShape::Box;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    // Whether the current GL context draws with SwiftShader (on a page, by the browser's
    // unmasked renderer name).
    static bool wanted();

    explicit InstanceExpansion(std::array<Mesh, kUnitShapeCount> meshes) : meshes_(std::move(meshes)) {}

    // Writes the runs' instances out in order, each a copy of its shape's mesh with its
    // attributes (a run's instances past the array's end are left out). Run r's draw takes
    // `bounds[r]` to `bounds[r + 1]` of `indices`.
    void build(const std::vector<Run>& runs, const std::vector<Instance>& instances,
               std::vector<ExpandedVertex>& vertices, std::vector<std::uint32_t>& indices,
               std::vector<std::size_t>& bounds) const;

private:
    std::array<Mesh, kUnitShapeCount> meshes_;
};

} // namespace zt
