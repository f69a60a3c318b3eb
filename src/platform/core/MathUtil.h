#pragma once
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zt {

using Vec3 = glm::vec3;
using Quat = glm::quat;

// World axes. The game's world is y-up with +z as forward and +x as right; a rotation's
// own axes are rotation * axis.
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat identityRotation() { return Quat{1.0f, 0.0f, 0.0f, 0.0f}; }

// Euler angles in degrees, applied about z, then x, then y (the order scene files use).
Quat eulerDegrees(const Vec3& degrees);
Vec3 toEulerDegrees(const Quat& q);

Quat angleAxisDegrees(float degrees, const Vec3& axis);

// The rotation whose forward axis points along `forward` and whose up axis is as close to
// `up` as possible. Empty for a zero-length (or non-finite) direction, so callers keep
// their current rotation instead of writing NaN into a transform.
std::optional<Quat> lookRotation(const Vec3& forward, const Vec3& up = kUp);

// The shortest rotation taking direction `from` onto direction `to`; identity when either
// is zero-length.
Quat fromToRotation(const Vec3& from, const Vec3& to);

// Interpolations clamp t to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);

bool isFinite(const Vec3& v);
bool isFinite(const Quat& q);

} // namespace zt
