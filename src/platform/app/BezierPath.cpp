/*
 * Finds points on a chain of cubic curves, by curve parameter or by distance travelled. Both ways
 * end in onCurve, which blends a curve's end points with its two handles. Distances are looked up
 * in a table of summed chord lengths, which measure builds on first use and keeps until points or
 * handles change. length reads the same table, so both agree on where the path ends.
 */
#include "platform/app/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void BezierPath::Describe(Fields<BezierPath>& f) {
    f.field("points", &BezierPath::points).field("handles", &BezierPath::handles);
}

void BezierPath::Awake() {
    const std::size_t wanted = 2 * curveCount();
    if (!handles.empty() && handles.size() != wanted) {
        engine().report(gameObject().path() + " (BezierPath): " + std::to_string(points.size()) + " points need " +
                        std::to_string(wanted) + " handles (two per curve), got " + std::to_string(handles.size()) +
                        "; curves without both handles are drawn straight");
    }
}

Vec3 BezierPath::handleOut(std::size_t curve) const {
    // Both handles must exist: with 3 handles, curve 1 would need index 3, so it is straight while
    // curve 0 keeps its own. handleIn makes the same test, so a curve never mixes the two kinds.
    if (2 * curve + 1 < handles.size()) return handles[2 * curve];
    // Handles at the thirds make the cubic a straight line covered at even speed.
    return points[curve] + (points[curve + 1] - points[curve]) / 3.0f;
}

Vec3 BezierPath::handleIn(std::size_t curve) const {
    if (2 * curve + 1 < handles.size()) return handles[2 * curve + 1];
    return points[curve + 1] + (points[curve] - points[curve + 1]) / 3.0f;
}

Vec3 BezierPath::onCurve(std::size_t curve, float u) const {
    const float v = 1.0f - u;
    return v * v * v * points[curve] + 3.0f * v * v * u * handleOut(curve) + 3.0f * v * u * u * handleIn(curve) +
           u * u * u * points[curve + 1];
}

Vec3 BezierPath::PositionAt(float t) const {
    if (points.empty()) return Vec3{0.0f};
    const float last = static_cast<float>(points.size() - 1);
    // Written as a negation so that NaN returns here and never reaches the cast below.
    if (!(t > 0.0f)) return points.front();
    if (t >= last) return points.back();
    const auto curve = static_cast<std::size_t>(t); // 0 < t < N - 1: the whole part is a curve index
    return onCurve(curve, t - static_cast<float>(curve));
}

void BezierPath::measure() const {
    if (measured_ && measuredPoints_ == points && measuredHandles_ == handles) return;
    measuredPoints_ = points;
    measuredHandles_ = handles;
    measured_ = true;
    cumulative_.clear();
    const std::size_t curves = curveCount();
    if (curves == 0) return;
    cumulative_.reserve(curves * kSamplesPerCurve + 1);
    cumulative_.push_back(0.0);
    double total = 0.0;
    for (std::size_t c = 0; c < curves; ++c) {
        Vec3 previous = points[c];
        for (int s = 1; s <= kSamplesPerCurve; ++s) {
            // The last sample takes the end point itself, so rounding opens no gap between curves.
            const Vec3 next = s == kSamplesPerCurve ? points[c + 1]
                                                    : onCurve(c, static_cast<float>(s) / kSamplesPerCurve);
            total += static_cast<double>(glm::length(next - previous));
            cumulative_.push_back(total);
            previous = next;
        }
    }
}

float BezierPath::length() const {
    measure();
    return cumulative_.empty() ? 0.0f : static_cast<float>(cumulative_.back());
}

Vec3 BezierPath::PositionAtDistance(float d) const {
    if (points.empty()) return Vec3{0.0f};
    if (!(d > 0.0f)) return points.front();
    measure();
    // A single point has no curves and so an empty table; it is its own end.
    if (cumulative_.empty() || static_cast<double>(d) >= cumulative_.back()) return points.back();
    const double target = static_cast<double>(d);
    // The first sample beyond the distance; the one before it is at or below it, so the
    // chord between them has a length above 0.
    const auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    // Take points at x = 0, 128 and 256 without handles, so samples lie 1 apart. For d = 130.5,
    // index is 131, before 130 and along 0.5; that is curve 1 at sample 2.5, and u = 2.5 / 128
    // gives x = 130.5.
    const auto index = static_cast<std::size_t>(after - cumulative_.begin());
    const std::size_t before = index - 1;
    const double along = (target - cumulative_[before]) / (cumulative_[index] - cumulative_[before]);
    const std::size_t curve = before / kSamplesPerCurve;
    const double sample = static_cast<double>(before % kSamplesPerCurve) + along;
    return onCurve(curve, static_cast<float>(sample / kSamplesPerCurve));
}

} // namespace zt
