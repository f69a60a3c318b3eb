#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace zt {

template <class T>
class Fields;

// A track of cubic Bezier curves through N points: curve k runs from points[k] to
// points[k + 1], for k from 0 to N - 2. Points and handles are world positions, so the
// path object's own transform does not move the track.
//
// Scene fields:
//   "points":  [[x, y, z], ...]
//   "handles": [[x, y, z], ...]  two per curve: curve k leaves points[k] toward
//              handles[2k] and arrives at points[k + 1] from handles[2k + 1].
// Without handles every curve is a straight segment; a curve whose handles are missing is
// straight too (Awake reports a handle count that does not fit the points).
class BezierPath : public ComponentOf<BezierPath> {
public:
    // Chords per curve of the length measure used by PositionAtDistance.
    static constexpr int kSamplesPerCurve = 128;

    std::vector<Vec3> points;
    std::vector<Vec3> handles;

    static void Describe(Fields<BezierPath>& f);

    void Awake() override;

    std::size_t curveCount() const { return points.size() < 2 ? 0 : points.size() - 1; }

    // By curve parameter: for 0 < t < N - 1 the point at fraction t - k of curve k, k being
    // the whole part of t; for t <= 0 (and NaN) the path's start; for t >= N - 1 its end.
    // A path without points gives the origin.
    Vec3 PositionAt(float t) const;
    // The point reached after travelling d world units along the path from its start:
    // d <= 0 (and NaN) gives the start, d at or beyond length() the end. The length is
    // measured by kSamplesPerCurve chords per curve, so a point lies on the curve within a
    // small fraction of one chord of the exact distance.
    Vec3 PositionAtDistance(float d) const;
    // Length of the whole path, by the same measure.
    float length() const;

    // The handles curve k uses: the scene's, or the thirds of the segment when missing.
    Vec3 handleOut(std::size_t curve) const;
    Vec3 handleIn(std::size_t curve) const;

private:
    Vec3 onCurve(std::size_t curve, float u) const;
    // The measure is rebuilt when points or handles differ from the ones it was made from
    // (scene loads and code write the public fields directly).
    void measure() const;

    mutable std::vector<Vec3> measuredPoints_;
    mutable std::vector<Vec3> measuredHandles_;
    // cumulative_[i]: length from the start to sample i; curve k holds samples
    // k * kSamplesPerCurve to (k + 1) * kSamplesPerCurve.
    mutable std::vector<double> cumulative_;
    mutable bool measured_ = false;
};

} // namespace zt
