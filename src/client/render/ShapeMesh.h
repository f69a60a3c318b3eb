#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace zt {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// The unit shapes everything in the world is drawn from, as flat-shaded triangle lists
// (three vertices a triangle, each with its face's normal: the faceted low-poly look).
enum class UnitShape { Box, Sphere, Cylinder, Quad, Plane };
inline constexpr std::size_t kUnitShapeCount = 5;

class ShapeMesh {
public:
    // Box: 1 x 1 x 1 centred on the origin. Sphere: radius 1 (a once-divided icosahedron).
    // Cylinder: radius 1 from y = -1 to y = 1, closed. Quad: 1 x 1 in the x-y plane facing
    // -z. Plane: 1 x 1 in the x-z plane facing +y.
    static std::vector<MeshVertex> build(UnitShape shape);
    // The same triangles with each corner that faces share given once (a box's faces keep
    // their own corners: their normals differ), and three indices a triangle.
    static void indexed(UnitShape shape, std::vector<MeshVertex>& vertices, std::vector<std::uint16_t>& indices);

    // Sides of the cylinder: enough for a round barrel, few enough to read as low-poly.
    static constexpr int kCylinderSides = 14;
};

} // namespace zt
