#include "client/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshRenderer.h"

namespace zt {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

std::array<std::uint8_t, 4> colorBytes(const glm::vec4& color) {
    std::array<std::uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i) {
        const float c = std::isfinite(color[i]) ? std::clamp(color[i], 0.0f, 1.0f) : 1.0f;
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
    }
    return out;
}

int MeshBuilder::pieces(const MeshRenderer& mesh, std::array<PlacedShape, 3>& out) {
    const Vec3 s = mesh.size;
    const glm::quat q = mesh.rotation;
    const float qLength = glm::length(q);
    if (!finite(s) || !finite(mesh.offset) || !std::isfinite(qLength) || qLength < 1e-6f) return 0;
    const glm::mat4 frame = glm::translate(glm::mat4(1.0f), mesh.offset) * glm::mat4_cast(q / qLength);
    auto place = [&](UnitShape unit, const glm::vec3& scale, const glm::vec3& shift = glm::vec3(0.0f)) {
        return PlacedShape{unit, glm::scale(glm::translate(frame, shift), scale)};
    };
    switch (mesh.shape) {
    case MeshShape::Box:
        if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f) return 0;
        out[0] = place(UnitShape::Box, s);
        return 1;
    case MeshShape::Plane:
        if (s.x <= 0.0f || s.z <= 0.0f) return 0;
        out[0] = place(UnitShape::Plane, {s.x, 1.0f, s.z});
        return 1;
    case MeshShape::Cylinder:
        if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f) return 0;
        out[0] = place(UnitShape::Cylinder, s * 0.5f);
        return 1;
    case MeshShape::Sphere:
        if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f) return 0;
        out[0] = place(UnitShape::Sphere, s * 0.5f);
        return 1;
    case MeshShape::Capsule: {
        if (s.x <= 0.0f || s.y <= 0.0f) return 0;
        const float r = s.x * 0.5f;
        const float straight = s.y * 0.5f - r; // half the length between the caps' centres
        if (straight <= 0.0f) {
            out[0] = place(UnitShape::Sphere, {r, s.y * 0.5f, r});
            return 1;
        }
        out[0] = place(UnitShape::Cylinder, {r, straight, r});
        out[1] = place(UnitShape::Sphere, glm::vec3(r), {0.0f, straight, 0.0f});
        out[2] = place(UnitShape::Sphere, glm::vec3(r), {0.0f, -straight, 0.0f});
        return 3;
    }
    }
    return 0;
}

void MeshBuilder::put(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color, bool lit,
                      const Lighting& light) {
    BatchVertex b;
    b.position = position;
    const glm::vec3 rgb = lit ? light.shade(glm::vec3(color), normal, position.y) : glm::vec3(color);
    const auto bytes = colorBytes(glm::vec4(rgb, color.a));
    std::copy(bytes.begin(), bytes.end(), b.color);
    vertices_.push_back(b);
}

void MeshBuilder::face(const glm::mat4& model, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v,
                       const glm::vec3& normal, const glm::vec4& color, bool lit, const Lighting& light,
                       float maxEdge) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glm::vec3 n = normalMatrix * normal;
    const float len = glm::length(n);
    if (!(len > 1e-12f) || !std::isfinite(len)) return;
    n /= len;
    auto cuts = [&](const glm::vec3& axis) {
        if (!(maxEdge > 0.0f)) return 1;
        const float c = std::ceil(glm::length(glm::vec3(model * glm::vec4(axis, 0.0f))) / maxEdge);
        return std::isfinite(c) ? std::clamp(static_cast<int>(c), 1, kMaxCuts) : 1;
    };
    const int nu = cuts(u), nv = cuts(v);
    auto at = [&](int i, int j) {
        const glm::vec3 local = centre + u * (static_cast<float>(i) / static_cast<float>(nu) - 0.5f) +
                                v * (static_cast<float>(j) / static_cast<float>(nv) - 0.5f);
        return glm::vec3(model * glm::vec4(local, 1.0f));
    };
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) put(at(i, j), n, color, lit, light);
    }
    // Wound counter-clockwise seen from outside, as the unit meshes are.
    const bool flip = glm::dot(glm::cross(at(1, 0) - at(0, 0), at(0, 1) - at(0, 0)), n) < 0.0f;
    const auto row = static_cast<std::uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + row + 1, d = a + row;
            if (flip) indices_.insert(indices_.end(), {a, c, b, a, d, c});
            else indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
    }
}

void MeshBuilder::append(UnitShape unit, const glm::mat4& model, const glm::vec4& color, bool lit,
                         const Lighting& light, float maxEdge) {
    if (unit == UnitShape::Plane) {
        face(model, glm::vec3(0.0f), {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, color, lit, light, maxEdge);
        return;
    }
    if (unit == UnitShape::Box) {
        const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int a = 0; a < 3; ++a) {
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec3 n = axes[a] * side;
                face(model, n * 0.5f, axes[(a + 1) % 3], axes[(a + 2) % 3], n, color, lit, light, maxEdge);
            }
        }
        return;
    }
    std::vector<MeshVertex>& mesh = units_[static_cast<std::size_t>(unit)];
    if (mesh.empty()) mesh = ShapeMesh::build(unit);
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    for (const MeshVertex& v : mesh) {
        const glm::vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        indices_.push_back(static_cast<std::uint32_t>(vertices_.size()));
        put(glm::vec3(model * glm::vec4(v.position, 1.0f)), len > 1e-12f && std::isfinite(len) ? n / len : glm::vec3(0, 1, 0),
            color, lit, light);
    }
}

} // namespace zt
