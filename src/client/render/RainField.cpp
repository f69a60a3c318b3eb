#include "client/render/RainField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

namespace zt {
namespace {

// A fixed hash of a column's cell: its offset in the cell, its phase and whether it falls.
std::uint32_t mixed(std::int64_t x, std::int64_t z) {
    std::uint64_t h =
        static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(z) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

float share(std::uint32_t h, int shift) { return static_cast<float>((h >> shift) & 0xFFu) / 255.0f; }

} // namespace

void RainField::build(float amount, double seconds, const Vec3& eye, std::vector<DrawItem>& out) {
    out.clear();
    if (!(amount > 0.0f) || !std::isfinite(seconds) || !isFinite(eye)) return;
    // Far beyond any town: the grid's cells would not fit the hash's numbers.
    constexpr float kFar = 1.0e6f;
    if (std::abs(eye.x) > kFar || std::abs(eye.z) > kFar || std::abs(eye.y) > kFar) return;
    amount = std::min(amount, 1.0f);
    const auto first = [](float at) { return static_cast<std::int64_t>(std::floor(at / kCell)) - kCellsAcross / 2; };
    const std::int64_t x0 = first(eye.x), z0 = first(eye.z);
    const float top = eye.y + 6.0f;
    const double fall = std::fmod(std::max(seconds, 0.0) * kSpeed, static_cast<double>(kDepth));
    out.reserve(static_cast<std::size_t>(kCellsAcross * kCellsAcross));
    DrawItem item;
    item.shape = Primitive::Quad;
    item.color = kColour;
    item.lit = false;
    item.blend = true;
    for (std::int64_t i = x0; i < x0 + kCellsAcross; ++i) {
        for (std::int64_t k = z0; k < z0 + kCellsAcross; ++k) {
            const std::uint32_t h = mixed(i, k);
            if (share(h, 24) >= amount) continue;
            const Vec3 at{(static_cast<float>(i) + share(h, 0)) * kCell,
                          top - static_cast<float>(std::fmod(fall + share(h, 8) * kDepth, static_cast<double>(kDepth))),
                          (static_cast<float>(k) + share(h, 16)) * kCell};
            // Turned about the vertical to face the eye; a streak straight above or below
            // it keeps any heading.
            Vec3 toEye{eye.x - at.x, 0.0f, eye.z - at.z};
            const float flat = glm::length(toEye);
            toEye = flat > 1e-4f ? toEye / flat : Vec3{0.0f, 0.0f, 1.0f};
            const Vec3 back = -toEye; // the quad faces its -z
            const Vec3 across = glm::cross(kUp, back);
            item.model = glm::mat4(1.0f);
            item.model[0] = glm::vec4(across * kWidth, 0.0f);
            item.model[1] = glm::vec4(kUp * kLength, 0.0f);
            item.model[2] = glm::vec4(back, 0.0f);
            item.model[3] = glm::vec4(at, 1.0f);
            out.push_back(item);
        }
    }
}

} // namespace zt
