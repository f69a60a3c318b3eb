#include "headless/HumanAim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace zt {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRadians = kPi / 180.0f;
// A turn takes a hair less than the limit allows, so that rounding never carries it past.
constexpr float kRoundingMargin = 0.999f;
// Closer than this to the direction wanted counts as pointing there (degrees).
constexpr float kOnAim = 1e-3f;
} // namespace

float HumanAim::degreesBetween(const Quat& a, const Quat& b) {
    // The relative rotation's half angle from its vector and scalar parts: accurate for
    // small angles too, where an arc cosine of the dot product is not.
    const Quat d = glm::inverse(a) * b;
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) / kRadians;
}

void HumanAim::drawSpread() {
    const float angle = random_.Range(0.0f, 2.0f * kPi);
    const float radius = kSpreadDegrees * std::sqrt(random_.Value());
    spreadRight_ = radius * std::cos(angle);
    spreadUp_ = radius * std::sin(angle);
}

Vec3 HumanAim::spread(const Vec3& exact) const {
    const std::optional<Quat> look = lookRotation(exact);
    if (!look) return exact;
    const Vec3 right = *look * kRight;
    const Vec3 up = *look * kUp;
    const Vec3 forward = *look * kForward;
    return glm::normalize(forward + right * std::tan(spreadRight_ * kRadians) + up * std::tan(spreadUp_ * kRadians));
}

bool HumanAim::turn(Transform& view, const Vec3& direction, double now) {
    const double elapsed = lastTurnAt_ < 0.0 ? 0.0 : std::max(0.0, now - lastTurnAt_);
    lastTurnAt_ = now;
    if (reacting(now)) return false;
    const std::optional<Quat> wanted = lookRotation(direction);
    if (!wanted) return false;
    const Quat from = view.rotation();
    const float apart = degreesBetween(from, *wanted);
    if (apart <= kOnAim) return true;
    const float allowed = kTurnDegreesPerSecond * static_cast<float>(elapsed) * kRoundingMargin;
    if (!(allowed > 0.0f)) return false;
    const bool arrives = apart <= allowed;
    const Quat to = arrives ? *wanted : slerp(from, *wanted, allowed / apart);
    view.setRotation(to);
    fastest_ = std::max(fastest_, degreesBetween(from, to) / static_cast<float>(elapsed));
    return arrives;
}

} // namespace zt
