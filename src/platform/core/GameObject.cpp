/*
 * Holds a game object's own state and climbs the transform parents for answers that depend on the
 * tree. A changed tag, active flag or component list is stored first and the engine told
 * afterwards, so it meets the new state. Templates and destroyed objects take a new active flag
 * without waking or stopping anything.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace zt {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(const std::string& tag) {
    if (tag == tag_) return;
    // Copied before tag_ is overwritten, because the engine is passed the old tag.
    const std::string old = tag_;
    tag_ = tag.empty() ? kUntagged : tag;
    engine_->tagChanged(*this, old);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    transform_.touched();
    if (isTemplate_ || isDestroyed()) return;
    if (active) {
        // Under an inactive parent nothing wakes yet.
        if (activeInHierarchy()) engine_->awakenTree(*this);
    } else {
        engine_->routines().stopUnder(*this);
    }
}

bool GameObject::keptAcrossScenes() const {
    // Only the root's flag counts; a child's own is ignored.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().keptAcrossScenes_;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_->componentAttached(c);
    return c;
}

bool GameObject::isGone(const Component& c) { return c.isDestroyed(); }

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

} // namespace zt
