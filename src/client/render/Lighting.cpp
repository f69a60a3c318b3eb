#include "client/render/Lighting.h"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/Environment.h"

namespace zt {
namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

} // namespace

Lighting Lighting::of(const Environment& e) {
    Lighting l;
    l.toSun = -e.sunTravel();
    l.sunColor = rgb(e.sunColor);
    l.ambientSky = rgb(e.ambientSkyColor);
    l.ambientGround = rgb(e.ambientGroundColor);
    return l;
}

glm::vec3 Lighting::shade(const glm::vec3& base, const glm::vec3& n, float y) const {
    const glm::vec3 ambient = glm::mix(ambientGround, ambientSky, n.y * 0.5f + 0.5f);
    const float foot = glm::mix(1.0f - groundShade, 1.0f, std::clamp(y / 1.4f, 0.0f, 1.0f));
    const float s = glm::mix(foot, 1.0f, std::max(n.y, 0.0f));
    return base * (ambient + sunColor * std::max(glm::dot(n, toSun), 0.0f)) * s;
}

std::uint64_t Lighting::signature() const {
    const float values[] = {toSun.x,      toSun.y,      toSun.z,         sunColor.r,      sunColor.g,
                            sunColor.b,   ambientSky.r, ambientSky.g,    ambientSky.b,    ambientGround.r,
                            ambientGround.g, ambientGround.b, groundShade};
    std::uint64_t h = 14695981039346656037ull;
    for (float v : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

} // namespace zt
