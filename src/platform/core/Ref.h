#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

namespace zt {

// Untyped part of every Ref: which engine, which slot, which generation.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object);

    // The object, or nullptr when it was destroyed, never set, or belongs to an engine
    // that is no longer the running one.
    Object* resolve() const;
    void reset() { epoch_ = 0; slot_ = 0; generation_ = 0; }
    bool sameTarget(const RefBase& other) const {
        return epoch_ == other.epoch_ && slot_ == other.slot_ && generation_ == other.generation_;
    }

private:
    std::uint32_t epoch_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A reference to a game object or component that may outlive it. It reads null once its
// target is destroyed, so "a registered instance whose object was destroyed" is absent.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or Component type");
        return static_cast<T*>(resolve());
    }
    // Dereferencing a null or destroyed target is a programming fault: test the Ref (or
    // get() against nullptr) first wherever the target may be gone.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        ZT_ASSERT(target != nullptr, "dereferenced a Ref whose target is null or destroyed");
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

} // namespace zt
