#pragma once
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace zt {

class GameObject;

// Placement of a game object: local position, rotation and scale relative to its parent,
// and its children in order. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition{0.0f};
    Quat localRotation = identityRotation();
    Vec3 localScale{1.0f};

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

private:
    friend class Engine;
    void detachChild(Transform* child);
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace zt
