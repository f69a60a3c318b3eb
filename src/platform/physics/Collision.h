#pragma once
#include "platform/core/MathUtil.h"

namespace zt {

class Collider;
class GameObject;
class Rigidbody;

// What a body's components are told when one of its solid colliders starts touching another
// solid collider. Everything describes the other side, except `thisCollider`. The pointers
// are valid during the call only.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body; null for static scenery
    GameObject* gameObject = nullptr; // the other body's object: its rigid body's object, else the collider's
    Collider* thisCollider = nullptr; // the receiving side's collider that was touched
    Vec3 point{0.0f};                 // a world point of the contact
    Vec3 normal{0.0f};                // unit normal pointing from the other side toward this side
    // The other side's velocity minus this side's, as they were just before the step that
    // brought them together (static scenery counts as still).
    Vec3 relativeVelocity{0.0f};
};

} // namespace zt
