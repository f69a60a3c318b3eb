/*
 * Derives world placement by walking up the parent chain on each call, with nothing cached, and
 * turns world-space writes back into local values. Those writes go through the local values, whose
 * change notice runs touched() and so tellWatches(). setWatch, SetParent and detachChild keep the
 * watchedBelow_ tallies right through countWatched, so a notice can skip branches that hold no
 * watch.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"

namespace zt {

Vec3 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->TransformPoint(localPosition);
}

void Transform::setPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation.get();
}

void Transform::setRotation(const Quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // stops rounding errors from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

void Transform::setPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
    setPosition(world);
    setRotation(worldRotation);
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale.get(); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 s = lossyScale();
    const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
    // An axis scaled to 0 has no inverse and yields 0; otherwise world x = 7 with position 1, no
    // rotation and scale 2 gives (7 - 1) / 2 = 3.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

void Transform::Translate(const Vec3& ownAxes) { TranslateWorld(rotation() * ownAxes); }

void Transform::TranslateWorld(const Vec3& world) { setPosition(position() + world); }

void Transform::Rotate(const Vec3& eulerDegreesOwnAxes) {
    localRotation = glm::normalize(localRotation * eulerDegrees(eulerDegreesOwnAxes));
}

void Transform::RotateAround(const Vec3& ownAxis, float degrees) {
    localRotation = glm::normalize(localRotation * angleAxisDegrees(degrees, ownAxis));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    SetLookDirection(worldPoint - position(), worldUp);
}

void Transform::SetLookDirection(const Vec3& direction, const Vec3& worldUp) {
    if (auto q = lookRotation(direction, worldUp)) setRotation(*q);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) return; // would make a cycle
    }
    // Both are derived through parent_, so they must be read before it changes. Local scale is not
    // adjusted, so the world scale may differ afterwards.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    // Takes this subtree's watch count off the old chain; the same count is added to the new one
    // below.
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->countWatched(watchedBelow_);
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    touched();
}

void Transform::detachChild(Transform* child) {
    const auto at = std::find(children_.begin(), children_.end(), child);
    if (at == children_.end()) return;
    children_.erase(at);
    child->parent_ = nullptr;
    countWatched(-static_cast<std::int64_t>(child->watchedBelow_));
}

void Transform::setWatch(TransformWatch* watch) {
    // Only going between watched and unwatched changes the tally; swapping one watch for another
    // leaves it.
    if ((watch_ != nullptr) != (watch != nullptr)) countWatched(watch ? 1 : -1);
    watch_ = watch;
}

void Transform::countWatched(std::int64_t count) {
    if (count == 0) return;
    for (Transform* t = this; t; t = t->parent_) {
        t->watchedBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t->watchedBelow_) + count);
    }
}

void Transform::tellWatches() {
    if (watch_) watch_->transformChanged();
    // The tally includes this transform: with its own watch and a tally of 1, no child needs
    // telling.
    if (watchedBelow_ == (watch_ ? 1u : 0u)) return;
    for (Transform* child : children_) child->touched();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    // For "A/B", the first pass finds child A and moves start to 2, the second finds B and stops.
    // A missing name leaves at null; the first of equal names wins.
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

} // namespace zt
