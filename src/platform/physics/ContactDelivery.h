#pragma once
// Telling components of the contacts that began in a step, once Bullet has finished.
#include <cstdint>
#include <tuple>

#include "platform/core/MathUtil.h"

namespace zt {

class Collider;

namespace physics_detail {

struct BeginEvent {
    Collider* first = nullptr; // the earlier created of the two
    Collider* second = nullptr;
    std::tuple<std::uint64_t, std::uint32_t> firstOrder;
    std::tuple<std::uint64_t, std::uint32_t> secondOrder;
    bool trigger = false;
    Vec3 point{0.0f};
    Vec3 normalTowardFirst{0.0f};
    Vec3 firstVelocity{0.0f};
    Vec3 secondVelocity{0.0f};
};


// The collider's own object hears OnTriggerEnter(other), and so does its body's object when
// that is another; nothing is told once either side has stopped taking part.
void deliverTrigger(Collider& self, Collider& other);
// The receiving side's body object hears OnCollisionEnter with the other side's collider,
// body and object, the contact point, the normal toward the receiver and the other's
// velocity relative to it.
void deliverCollision(Collider& self, Collider& other, const Vec3& point, const Vec3& normalTowardSelf,
                      const Vec3& selfVelocity, const Vec3& otherVelocity);

} // namespace physics_detail

} // namespace zt
