#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace zt {

class Engine;

// A thing in the scene: a name, one tag, an active flag, a transform and its components.
// Behaviour lives in components; the engine owns every game object.
class GameObject : public Object {
public:
    static constexpr const char* kUntagged = "Untagged";

    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // Re-tagging takes the object out of the old tag's look-ups at once.
    void setTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active: only then do its components run.
    bool activeInHierarchy() const;
    // Activating runs pending Awake calls below it; deactivating stops the routines of the
    // object and of everything below it.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Templates are held by the engine outside the scene: never run, never found.
    bool isTemplate() const { return isTemplate_; }
    bool keptAcrossScenes() const;
    std::uint64_t creationOrder() const { return creationOrder_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Attaches a component made elsewhere (the scene loader, a copy).
    Component& AddComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(*c)) out.push_back(t);
        }
        return out;
    }
    // This object first, then its children depth first, in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // "Root/Child/Grandchild", for messages.
    std::string path() const;

private:
    friend class Engine;
    Component& attach(std::unique_ptr<Component> component);
    static bool isGone(const Component& c);

    Engine* engine_;
    std::string name_;
    std::string tag_ = kUntagged;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool keptAcrossScenes_ = false; // meaningful on roots
    std::uint64_t creationOrder_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace zt
