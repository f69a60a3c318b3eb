#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace zt {

namespace {
constexpr float kTinyLengthSquared = 1e-12f;

float clamp01(float t) { return std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f); }
} // namespace

Quat angleAxisDegrees(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (!(len > 0.0f) || !std::isfinite(degrees)) return identityRotation();
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat eulerDegrees(const Vec3& d) {
    return angleAxisDegrees(d.y, kUp) * angleAxisDegrees(d.x, kRight) * angleAxisDegrees(d.z, kForward);
}

Vec3 toEulerDegrees(const Quat& q) {
    // Inverse of eulerDegrees (y * x * z). Pitch x from the forward axis' height.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // cos(pitch) from the forward axis' length on the ground: accurate near straight up or
    // down, where asin is not. Roll is read from terms that scale with it, so only when it
    // is truly tiny is the rotation taken as yaw alone (the error is then below 0.06 deg).
    const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    float x = std::atan2(sx, cx);
    float y;
    float z;
    if (cx > 5e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

std::optional<Quat> lookRotation(const Vec3& forward, const Vec3& up) {
    if (!isFinite(forward)) return std::nullopt;
    const float len2 = glm::dot(forward, forward);
    if (len2 < kTinyLengthSquared) return std::nullopt;
    const Vec3 f = forward / std::sqrt(len2);
    Vec3 r = glm::cross(isFinite(up) ? up : kUp, f);
    if (glm::dot(r, r) < kTinyLengthSquared) {
        // Looking straight along `up`: any right axis perpendicular to f will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(1.0f);
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const float lf = glm::length(from);
    const float lt = glm::length(to);
    if (!(lf > 0.0f) || !(lt > 0.0f) || !isFinite(from) || !isFinite(to)) return identityRotation();
    const Vec3 a = from / lf;
    const Vec3 b = to / lt;
    const float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return identityRotation();
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::dot(axis, axis) < kTinyLengthSquared) axis = glm::cross(kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 axis = glm::normalize(glm::cross(a, b));
    return glm::angleAxis(std::acos(d), axis);
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace zt
