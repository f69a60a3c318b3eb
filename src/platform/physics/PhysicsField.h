#pragma once
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace zt {

// Told when one of its physics fields is written: a collider or a body.
class PhysicsFieldOwner {
public:
    virtual void physicsFieldChanged() = 0;

protected:
    ~PhysicsFieldOwner() = default;
};

// A field of a collider or a body (a size, the trigger flag, the mass...) that reads as its
// plain value. A write that changes its bits tells its owner, which the physics world then
// looks at again at its next sync: the world never compares fields that nobody wrote.
template <class T, bool = std::is_class_v<T>>
class PhysicsField;

// A number or a flag.
template <class T>
class PhysicsField<T, false> {
public:
    PhysicsField(PhysicsFieldOwner& owner, T value) : owner_(&owner), value_(value) {}
    PhysicsField(const PhysicsField&) = delete;

    operator T() const { return value_; }
    T get() const { return value_; }
    PhysicsField& operator=(T value) {
        if (std::memcmp(&value, &value_, sizeof(T)) != 0) {
            value_ = value;
            owner_->physicsFieldChanged();
        }
        return *this;
    }
    PhysicsField& operator=(const PhysicsField& other) { return *this = other.value_; }

private:
    PhysicsFieldOwner* owner_;
    T value_;
};

// A vector (a centre, a size): reads as the vector; written whole: its x, y and z cannot be
// named through it, so a single coordinate is never changed untold.
template <class T>
class PhysicsField<T, true> : public T {
public:
    PhysicsField(PhysicsFieldOwner& owner, const T& value) : T(value), owner_(&owner) {}
    PhysicsField(const PhysicsField&) = delete;

    const T& get() const { return *this; }
    PhysicsField& operator=(const T& value) {
        if (std::memcmp(static_cast<const T*>(this), &value, sizeof(T)) != 0) {
            T::operator=(value);
            owner_->physicsFieldChanged();
        }
        return *this;
    }
    PhysicsField& operator=(const PhysicsField& other) { return *this = other.get(); }

private:
    using T::x;
    using T::y;
    using T::z;
    using T::operator[];
    PhysicsFieldOwner* owner_;
};

// A list field (a scenery collider's boxes): read through const access, changed by
// assigning a whole list or adding to it.
template <class E>
class PhysicsList {
public:
    explicit PhysicsList(PhysicsFieldOwner& owner) : owner_(&owner) {}
    PhysicsList(const PhysicsList&) = delete;

    const std::vector<E>& get() const { return items_; }
    operator const std::vector<E>&() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const E& operator[](std::size_t i) const { return items_[i]; }
    typename std::vector<E>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<E>::const_iterator end() const { return items_.end(); }

    PhysicsList& operator=(std::vector<E> items) {
        if (!(items == items_)) {
            items_ = std::move(items);
            owner_->physicsFieldChanged();
        }
        return *this;
    }
    PhysicsList& operator=(const PhysicsList& other) { return *this = other.items_; }
    void push_back(const E& item) {
        items_.push_back(item);
        owner_->physicsFieldChanged();
    }

private:
    PhysicsFieldOwner* owner_;
    std::vector<E> items_;
};

} // namespace zt
