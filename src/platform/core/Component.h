#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zt {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;

// Base of every behaviour attached to a game object. The runtime calls the handlers only
// while the object is active (and, from Start on, while the component is enabled):
// Awake on creation, Start before its first frame, then FixedUpdate each fixed step,
// the contact handlers after the physics step, Update each frame and OnDestroy when the
// object is freed.
class Component : public Object {
public:
    Component() = default;
    // A copy carries the field values only; it belongs to whichever object it is attached to.
    Component(const Component& other) : Object(other), enabled(*this, other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    // Reads as a bool. A write that changes it tells the watches of its object's transform
    // (so a collider switched on or off is seen by the physics world's next query).
    class Switch {
    public:
        Switch(Component& owner, bool on) : owner_(&owner), on_(on) {}
        Switch(const Switch&) = delete;
        operator bool() const { return on_; }
        Switch& operator=(bool on);
        Switch& operator=(const Switch& other) { return *this = other.on_; }

    private:
        Component* owner_;
        bool on_;
    };
    Switch enabled{*this, true};
    bool isActiveAndEnabled() const;

    virtual std::unique_ptr<Component> clone() const = 0;
    virtual std::type_index type() const = 0;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnDestroy() {}

    // Timed routines run on this component's object and stop when it is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    // Calls a method of this component after `seconds` of game time (dropped if the
    // component is destroyed first).
    template <class T>
    RoutineId Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        return invokeLater(seconds, [self, method] { (self->*method)(); });
    }
    void CancelInvoke();

private:
    friend class GameObject;
    friend class Engine;
    RoutineId invokeLater(float seconds, std::function<void()> fn);

    GameObject* owner_ = nullptr;
    // When it joined the running scene, for the type index; 0 while outside it.
    std::uint64_t joinOrder_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

// Gives a component class its copy and type, so the class itself declares only its
// fields and handlers:  class Target : public ComponentOf<Target> { ... };
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    std::type_index type() const override { return std::type_index(typeid(T)); }
};

} // namespace zt
