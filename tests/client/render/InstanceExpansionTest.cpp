#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "client/render/InstanceExpansion.h"

namespace zt {
namespace {

Instance instanceAt(float x, float alpha) {
    Instance i;
    i.model = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f));
    i.color = glm::vec4(0.5f, 0.25f, x, alpha);
    i.lit = x > 1.0f ? 0.0f : 1.0f;
    return i;
}

// The meshes the renderer draws, as it builds them.
std::array<InstanceExpansion::Mesh, kUnitShapeCount> unitMeshes() {
    std::array<InstanceExpansion::Mesh, kUnitShapeCount> meshes;
    for (std::size_t s = 0; s < kUnitShapeCount; ++s) {
        ShapeMesh::indexed(static_cast<UnitShape>(s), meshes[s].vertices, meshes[s].indices);
    }
    return meshes;
}

// Each run's draw reads, index by index, the vertex an instanced draw of the same run would
// have read: the shape's corner with the run's instance for that corner's copy.
TEST(InstanceExpansionTest, EachRunDrawsWhatItsInstancedDrawWould) {
    const auto meshes = unitMeshes();
    const InstanceExpansion expansion(meshes);
    const std::vector<Instance> instances = {instanceAt(0, 1),    instanceAt(1, 1),    instanceAt(2, 1),
                                             instanceAt(3, 0.5f), instanceAt(4, 0.5f), instanceAt(5, 0.5f)};
    // Opaque runs by shape, then blended ones in order, a shape coming back after another.
    const std::vector<InstanceExpansion::Run> runs = {{UnitShape::Box, 0, 2},
                                                      {UnitShape::Sphere, 2, 1},
                                                      {UnitShape::Quad, 3, 1},
                                                      {UnitShape::Cylinder, 4, 1},
                                                      {UnitShape::Quad, 5, 1}};
    std::vector<ExpandedVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::size_t> bounds;
    expansion.build(runs, instances, vertices, indices, bounds);
    ASSERT_EQ(bounds.size(), runs.size() + 1);
    EXPECT_EQ(bounds.front(), 0u);
    EXPECT_EQ(bounds.back(), indices.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const InstanceExpansion::Mesh& mesh = meshes[static_cast<std::size_t>(runs[r].shape)];
        ASSERT_EQ(bounds[r + 1] - bounds[r], runs[r].count * mesh.indices.size()) << "run " << r;
        for (std::size_t k = 0; k < bounds[r + 1] - bounds[r]; ++k) {
            const std::size_t copy = k / mesh.indices.size();
            ASSERT_LT(indices[bounds[r] + k], vertices.size());
            const ExpandedVertex& v = vertices[indices[bounds[r] + k]];
            const MeshVertex& corner = mesh.vertices[mesh.indices[k % mesh.indices.size()]];
            const Instance& want = instances[runs[r].first + copy];
            ASSERT_EQ(v.position, corner.position) << "run " << r << " index " << k;
            ASSERT_EQ(v.normal, corner.normal) << "run " << r << " index " << k;
            ASSERT_EQ(v.instance.model, want.model) << "run " << r << " index " << k;
            ASSERT_EQ(v.instance.color, want.color) << "run " << r << " index " << k;
            ASSERT_EQ(v.instance.lit, want.lit) << "run " << r << " index " << k;
        }
    }
}

// A run reaching past the instances draws those there are; the arrays start afresh each
// frame, and a frame with nothing to draw leaves them empty.
TEST(InstanceExpansionTest, RunsPastTheInstancesAndEmptyFrames) {
    const auto meshes = unitMeshes();
    const InstanceExpansion expansion(meshes);
    const std::size_t box = meshes[static_cast<std::size_t>(UnitShape::Box)].indices.size();
    std::vector<ExpandedVertex> vertices(3);
    std::vector<std::uint32_t> indices(5, 7u);
    std::vector<std::size_t> bounds(2, 9u);
    const std::vector<Instance> two = {instanceAt(0, 1), instanceAt(1, 1)};
    expansion.build({{UnitShape::Box, 1, 5}, {UnitShape::Box, 9, 1}, {UnitShape::Box, 0, static_cast<std::size_t>(-1)}},
                    two, vertices, indices, bounds);
    ASSERT_EQ(bounds, (std::vector<std::size_t>{0, box, box, 3 * box}));
    EXPECT_EQ(vertices[indices[0]].instance.model, two[1].model);
    EXPECT_EQ(vertices[indices[box]].instance.model, two[0].model);

    expansion.build({}, two, vertices, indices, bounds);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(bounds, (std::vector<std::size_t>{0}));
}

} // namespace
} // namespace zt
