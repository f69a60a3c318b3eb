#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/PhysicsField.h"

namespace zt {

template <class T>
class Fields;
class PhysicsWorld;

namespace physics_detail {
struct BodyRecord;
}

// How AddForce applies its vector.
enum class ForceMode {
    Force,          // newtons, over the next physics step (depends on mass)
    Acceleration,   // metres per second squared, over the next physics step (ignores mass)
    Impulse,        // newton-seconds, at once (depends on mass)
    VelocityChange, // metres per second, at once (ignores mass)
};

// Makes its object a rigid body of the physics world, together with every collider on the
// object and below it that has no nearer Rigidbody.
//
// A dynamic body (not kinematic) falls, is pushed and writes its pose back to its transform
// after each physics step. A kinematic body moves only when code moves its transform; it
// pushes dynamic bodies and sets off triggers but feels no force. Moving the transform of
// any body by code teleports it (a dynamic body keeps its velocity). The centre of mass is
// the object's origin.
class Rigidbody : public ComponentOf<Rigidbody>, public PhysicsFieldOwner {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Kilograms; values below 0.001 count as 0.001.
    PhysicsField<float> mass{*this, 1.0f};
    PhysicsField<bool> isKinematic{*this, false};
    PhysicsField<bool> useGravity{*this, true};
    // Locks the body's rotation, so a walking zombie stays upright whatever pushes it.
    PhysicsField<bool> freezeRotation{*this, false};

    // Metres per second. Always zero for a kinematic body; setting it there does nothing.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    // Radians per second about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);

    // Applied at the centre of mass. Kinematic bodies ignore forces; non-finite vectors are
    // ignored.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A blast at `centre`, as one instantaneous impulse at the centre of mass:
    //   strength = power * (1 - d / radius), d = distance from `centre` to this body's
    //   position; nothing at d >= radius (or for a radius of 0 or less);
    //   direction = from the point `upwardsModifier` metres below `centre` toward the body
    //   (straight up when the body is on that point).
    // The body's velocity changes by strength / mass along the direction.
    void AddExplosionForce(float power, const Vec3& centre, float radius, float upwardsModifier = 0.0f);

    void Awake() override;
    void OnDestroy() override;
    void physicsFieldChanged() override;

    // Scene fields: "mass", "isKinematic", "useGravity", "freezeRotation".
    static void Describe(Fields<Rigidbody>& f);

private:
    friend class PhysicsWorld;
    // Joins the engine's world if it has one and this body is not in it yet.
    PhysicsWorld* world();

    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;
    // Kept here while the body is in no world.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
};

} // namespace zt
