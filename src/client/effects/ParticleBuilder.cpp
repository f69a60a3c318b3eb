#include "client/effects/ParticleBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "client/effects/EffectsScene.h"
#include "client/effects/ParticleLook.h"
#include "client/effects/ViewBasis.h"
#include "platform/media/ParticleSystem.h"

namespace zt {

namespace {

// A number in 0..1 that stays with a particle for its whole life: gravity changes only its
// vertical speed, so its sideways speed names it.
std::uint32_t bitsOf(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

float particleNoise(const Particle& p) {
    std::uint32_t h = bitsOf(p.velocity.x) * 0x9E3779B1u;
    h ^= bitsOf(p.velocity.z) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

} // namespace

void ParticleBuilder::build(const EffectsScene& scene, const ViewBasis& view, bool bloodOn,
                            std::vector<DrawItem>& world) const {
    DrawItem item;
    item.shape = Primitive::Quad;
    item.lit = false;
    item.blend = true;
    for (const EffectsScene::Effect& e : scene.effects()) {
        if (e.role == ParticleRole::Muzzle) continue;
        if (e.role == ParticleRole::Blood && !bloodOn) continue;
        const glm::vec4& c = e.system->color;
        const bool ownColour = !(c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f);
        for (const Particle& p : e.system->particles()) {
            float size = 0.0f;
            if (!isFinite(p.position) || !ParticleLook::look(e.role, ownColour, p, item.color, size)) continue;
            float roll = 0.0f;
            if (!ownColour && e.role != ParticleRole::Plain) {
                // A burst of identical squares reads as one flat blob: each particle of a
                // role's look gets its own size, shade and turn.
                const float u = particleNoise(p);
                size *= 0.75f + 0.5f * u;
                const float shade = 0.85f + 0.3f * (1.0f - u);
                item.color.r = std::min(1.0f, item.color.r * shade);
                item.color.g = std::min(1.0f, item.color.g * shade);
                item.color.b = std::min(1.0f, item.color.b * shade);
                roll = 90.0f * u;
            }
            item.model = view.billboard(p.position, size, size, roll);
            ViewBasis::push(world, item);
        }
    }
}

} // namespace zt
