/*
 * Merges the static shapes into one lit, world-space mesh and skips the work while nothing
 * relevant has changed. update() compares a hash of its inputs with the one from the last build;
 * on a difference it refills the builder piece by piece and has the chunks sort the triangles.
 */
#include "client/render/StaticBatch.h"

#include "client/render/ModelMatrix.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace zt {
namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (i * 8)) & 0xFFu;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

// The order of the shapes counts, and so does which shapes they are, but their placement and
// colour are not hashed.
std::uint64_t StaticBatch::signature(const std::vector<const MeshRenderer*>& shapes, bool lampsLit,
                                     std::uint64_t light) {
    std::uint64_t h = 14695981039346656037ull;
    h = mix(h, lampsLit ? 1u : 0u);
    h = mix(h, light);
    h = mix(h, shapes.size());
    for (const MeshRenderer* m : shapes) {
        h = mix(h, m->gameObject().engine().epoch());
        h = mix(h, (std::uint64_t{m->slot()} << 32) | m->generation());
    }
    return h;
}

bool StaticBatch::update(const std::vector<const MeshRenderer*>& shapes, bool lampsLit, const Lighting& light) {
    const std::uint64_t s = signature(shapes, lampsLit, light.signature());
    // The builds_ test makes the first call build whatever the hash is, even for an empty list.
    if (builds_ > 0 && s == signature_) return false;
    signature_ = s;
    ++builds_;
    shapeCount_ = shapes.size();
    builder_.clear();
    std::array<PlacedShape, 3> pieces;
    for (const MeshRenderer* m : shapes) {
        const glm::mat4 world = ModelMatrix::of(m->transform());
        const bool glowing = lampsLit && m->glows();
        const Color c = glowing ? m->glow : m->color;
        const glm::vec4 color(c.r, c.g, c.b, c.a);
        const int n = MeshBuilder::pieces(*m, pieces);
        for (int i = 0; i < n; ++i) {
            const PlacedShape& p = pieces[static_cast<std::size_t>(i)];
            builder_.append(p.unit, world * p.local, color, !glowing, light, kMaxEdge);
        }
    }
    // A copy, because chunks_.build() reorders the list it is given.
    indices_ = builder_.indices();
    chunks_.build(builder_.vertices(), indices_);
    return true;
}

} // namespace zt
