#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace zt {

class GameObject;
class Transform;

// What a transform tells when it, or anything above it, may have moved in the world, been
// re-parented, or had its object's activity (or a part of it) changed: the physics world
// watches the objects of its colliders and bodies, so that it only ever looks again at
// what changed.
class TransformWatch {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformWatch() = default;
};

// A transform's local position, rotation or scale: reads as the plain value; every write of
// the whole value tells the transform (and so its watches) when the bits change. Its x, y
// and z cannot be named through it (write the whole value: p = {1, p.y, p.z} on a copy), so
// a single coordinate is never changed untold. A reference to the plain value bypasses the
// notice: bind one (a scene file's reader does) only before the object takes part.
template <class T>
class LocalValue : public T {
public:
    LocalValue(Transform& owner, const T& value) : T(value), owner_(&owner) {}
    LocalValue(const LocalValue&) = delete;

    const T& get() const { return *this; }
    LocalValue& operator=(const T& value) {
        set(value);
        return *this;
    }
    LocalValue& operator=(const LocalValue& other) { return *this = other.get(); }
    template <class U>
    LocalValue& operator+=(const U& u) {
        return *this = T(get() + u);
    }
    template <class U>
    LocalValue& operator-=(const U& u) {
        return *this = T(get() - u);
    }
    template <class U>
    LocalValue& operator*=(const U& u) {
        return *this = T(get() * u);
    }

private:
    void set(const T& value);
    using T::x;
    using T::y;
    using T::z;
    using T::operator[];
    Transform* owner_;
};

// Placement of a game object: local position, rotation and scale relative to its parent,
// and its children in order. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    LocalValue<Vec3> localPosition{*this, Vec3{0.0f}};
    LocalValue<Quat> localRotation{*this, identityRotation()};
    LocalValue<Vec3> localScale{*this, Vec3{1.0f}};

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    void setPositionAndRotation(const Vec3& world, const Quat& worldRotation);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Moves along the object's own axes.
    void Translate(const Vec3& ownAxes);
    void TranslateWorld(const Vec3& world);
    // Turns about the object's own axes by Euler degrees.
    void Rotate(const Vec3& eulerDegreesOwnAxes);
    void RotateAround(const Vec3& ownAxis, float degrees);
    // Points the forward axis at a world point, keeping world up; standing on the point
    // keeps the current rotation.
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);
    // Same as LookAt but along a direction; a zero-length direction changes nothing.
    void SetLookDirection(const Vec3& direction, const Vec3& worldUp = kUp);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the object stays where it is in the world.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // One watch per transform (null to stop watching). Told of every change of this
    // transform's placement, parent or activity, and of every such change above it.
    void setWatch(TransformWatch* watch);
    TransformWatch* watch() const { return watch_; }
    // Tells the watches of this transform and of every transform below it; the local
    // values, SetParent and the object's activation call it. Free while nothing below
    // is watched.
    void touched() {
        if (watchedBelow_ != 0) tellWatches();
    }

private:
    friend class Engine;
    void detachChild(Transform* child);
    void tellWatches();
    // Adds `count` watched transforms to this one's and its parents' tallies.
    void countWatched(std::int64_t count);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatch* watch_ = nullptr;
    // Watched transforms in this one's subtree, itself included.
    std::uint32_t watchedBelow_ = 0;
};

template <class T>
void LocalValue<T>::set(const T& value) {
    if (std::memcmp(static_cast<const T*>(this), &value, sizeof(T)) == 0) return;
    T::operator=(value);
    owner_->touched();
}

} // namespace zt
