/*
 * Builds the triangle lists of the unit shapes in code. The shape functions work out corner
 * positions and pass them with a rough outward direction to triangle(), directly or through
 * quad(), which settles the winding and the flat normal. build() picks the shape, and indexed()
 * runs build() and folds equal corners together.
 */
#include "client/render/ShapeMesh.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace zt {
namespace {

// A triangle facing away from the origin side given by `outward`, wound counter-clockwise
// seen from outside.
void triangle(std::vector<MeshVertex>& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no normal, so it is dropped before the division by its length.
    if (len < 1e-12f) return;
    n /= len;
    // Swapping two corners reverses the winding and the normal is turned with it, so callers may
    // give corners in either order as long as `outward` is on the right side.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    v.push_back({a, n});
    v.push_back({b, n});
    v.push_back({c, n});
}

// The corners must go round the edge in order, since the cut runs from a to c.
void quad(std::vector<MeshVertex>& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    triangle(v, a, b, c, outward);
    triangle(v, a, c, d, outward);
}

std::vector<MeshVertex> box() {
    std::vector<MeshVertex> v;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // `a` may be any axis at a right angle to n. The y faces take x, because y would be
        // parallel to n and make the cross product zero.
        const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(n, a);
        const glm::vec3 c = n * 0.5f;
        quad(v, c - a * 0.5f - b * 0.5f, c + a * 0.5f - b * 0.5f, c + a * 0.5f + b * 0.5f, c - a * 0.5f + b * 0.5f, n);
    }
    return v;
}

std::vector<MeshVertex> sphere() {
    // An icosahedron with each face split in four, pushed out to the unit sphere.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    // The corners are all equally far from the origin, and the loop below brings that distance to
    // 1.
    std::array<glm::vec3, 12> p = {{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                    {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}}};
    for (glm::vec3& q : p) q = glm::normalize(q);
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::vector<MeshVertex> v;
    for (const auto& f : faces) {
        const glm::vec3 a = p[f[0]], b = p[f[1]], c = p[f[2]];
        // A midpoint of two corners lies inside the sphere, so it is normalised to reach the
        // surface. The 20 faces give 80 triangles.
        const glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
        for (const auto& tri : {std::array<glm::vec3, 3>{a, ab, ca}, std::array<glm::vec3, 3>{ab, b, bc},
                                std::array<glm::vec3, 3>{ca, bc, c}, std::array<glm::vec3, 3>{ab, bc, ca}}) {
            // The sphere is centred on the origin, so the sum of the corners points outward.
            triangle(v, tri[0], tri[1], tri[2], tri[0] + tri[1] + tri[2]);
        }
    }
    return v;
}

std::vector<MeshVertex> cylinder() {
    std::vector<MeshVertex> v;
    constexpr int n = ShapeMesh::kCylinderSides;
    const float pi = 3.14159265358979f;
    auto rim = [&](int s, float y) {
        const float a = 2.0f * pi * static_cast<float>(s) / n;
        return glm::vec3(std::cos(a), y, std::sin(a));
    };
    for (int s = 0; s < n; ++s) {
        const glm::vec3 a0 = rim(s, -1), a1 = rim(s + 1, -1), b1 = rim(s + 1, 1), b0 = rim(s, 1);
        // Dropping y leaves a level direction through the middle of the side, which is all
        // triangle() needs to orient it.
        const glm::vec3 out = (a0 + a1) * glm::vec3(1, 0, 1);
        quad(v, a0, a1, b1, b0, out);
        triangle(v, glm::vec3(0, 1, 0), b0, b1, glm::vec3(0, 1, 0));
        triangle(v, glm::vec3(0, -1, 0), a0, a1, glm::vec3(0, -1, 0));
    }
    return v;
}

} // namespace

// Corners are shared only if position and normal are exactly equal: a box's 36 corners become 24
// vertices. The search is linear over the vertices so far, which suits shapes this small, and the
// largest has 240 corners, well within 16-bit indices.
void ShapeMesh::indexed(UnitShape shape, std::vector<MeshVertex>& vertices, std::vector<std::uint16_t>& indices) {
    vertices.clear();
    indices.clear();
    for (const MeshVertex& v : build(shape)) {
        std::size_t i = 0;
        while (i < vertices.size() && !(vertices[i].position == v.position && vertices[i].normal == v.normal)) ++i;
        if (i == vertices.size()) vertices.push_back(v);
        indices.push_back(static_cast<std::uint16_t>(i));
    }
}

std::vector<MeshVertex> ShapeMesh::build(UnitShape shape) {
    std::vector<MeshVertex> v;
    switch (shape) {
    case UnitShape::Box: return box();
    case UnitShape::Sphere: return sphere();
    case UnitShape::Cylinder: return cylinder();
    case UnitShape::Quad:
        // These corners run counter-clockwise seen from +z, so triangle() swaps them to face -z.
        quad(v, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
        return v;
    case UnitShape::Plane:
        quad(v, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
        return v;
    }
    return v;
}

} // namespace zt
