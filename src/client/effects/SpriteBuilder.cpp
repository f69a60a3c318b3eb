#include "client/effects/SpriteBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "client/effects/EffectsScene.h"
#include "client/effects/ViewBasis.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SpriteRenderer.h"

namespace zt {

namespace {

constexpr Color kHoleRim{0.13f, 0.12f, 0.11f, 0.92f};
constexpr Color kHoleCore{0.02f, 0.02f, 0.02f, 0.97f};

// Quads face -z; a decal lies in its object's x-z plane facing along the up axis.
const glm::mat4 kLieFlat = glm::rotate(glm::mat4{1.0f}, glm::radians(90.0f), glm::vec3{1.0f, 0.0f, 0.0f});

} // namespace

double SpriteBuilder::firstSeen(std::uint64_t creationOrder, double now) {
    // Both lists run in creation order: holes gone since the last frame are stepped over
    // and a new hole (the newest object) finds nothing and starts its age now.
    while (cursor_ < ages_.size() && ages_[cursor_].creationOrder < creationOrder) ++cursor_;
    double seen = now;
    if (cursor_ < ages_.size() && ages_[cursor_].creationOrder == creationOrder) seen = ages_[cursor_++].firstSeen;
    next_.push_back(Age{creationOrder, seen});
    return seen;
}

void SpriteBuilder::build(const EffectsScene& scene, double now, std::vector<DrawItem>& world) {
    cursor_ = 0;
    next_.clear();
    DrawItem item;
    item.shape = Primitive::Quad;
    item.lit = false;
    item.blend = true;
    for (const EffectsScene::Decal& d : scene.decals()) {
        const Transform& t = d.object->transform();
        const Vec3 position = t.position();
        const Quat rotation = ViewBasis::safeRotation(t.rotation());
        if (!d.hole) {
            item.color = d.sprite->color;
            const Vec3 scale = t.lossyScale();
            item.model = glm::translate(glm::mat4{1.0f}, position) * glm::mat4_cast(rotation) *
                         glm::scale(glm::mat4{1.0f}, Vec3{scale.x, scale.y, 1.0f});
            ViewBasis::push(world, item);
            continue;
        }
        float fade = 1.0f;
        if (d.timed) {
            const double age = now - firstSeen(d.object->creationOrder(), now);
            fade = std::clamp(static_cast<float>((kHoleLifetime - age) / kHoleFade), 0.0f, 1.0f);
            if (fade <= 0.0f) continue;
        }
        const Vec3 normal = rotation * kUp;
        // Each hole turned its own way, so neighbouring holes do not look stamped.
        const float spin = static_cast<float>(d.object->creationOrder() % 90u);
        const glm::mat4 onSurface = glm::translate(glm::mat4{1.0f}, position + normal * kHoleLift) *
                                    glm::mat4_cast(rotation) * kLieFlat;
        item.model = glm::rotate(onSurface, glm::radians(spin), glm::vec3{0.0f, 0.0f, 1.0f}) *
                     glm::scale(glm::mat4{1.0f}, Vec3{kHoleSize, kHoleSize, 1.0f});
        item.color = kHoleRim;
        item.color.a *= fade;
        ViewBasis::push(world, item);
        // The core: a smaller square turned a further 45 degrees, a hair further out, so the
        // two read as a rough round hole with a dark middle.
        item.model = glm::translate(glm::mat4{1.0f}, normal * (kHoleLift * 0.2f)) *
                     glm::rotate(onSurface, glm::radians(spin + 45.0f), glm::vec3{0.0f, 0.0f, 1.0f}) *
                     glm::scale(glm::mat4{1.0f}, Vec3{kHoleSize * 0.6f, kHoleSize * 0.6f, 1.0f});
        item.color = kHoleCore;
        item.color.a *= fade;
        ViewBasis::push(world, item);
    }
    // Holes not seen this frame are gone; both lists keep their storage.
    ages_.swap(next_);
}

} // namespace zt
