// BezierPath: a course line made of cubic Bezier segments, walked by arc length.
// Not a spline editor: the points come from content. Segment i runs from point 3i through the
// handles 3i+1 and 3i+2 to point 3i+3, so a path of n segments has 3n+1 points. Immutable once made;
// safe to share and to query at any time.
#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class BezierPath {
public:
    BezierPath() = default;
    // Fewer than 4 points, or a count that is not 3n+1, gives a path of no length (trailing points
    // that do not make a whole segment are ignored). `samplesPerSegment` sets the accuracy of the
    // arc-length table.
    explicit BezierPath(std::vector<Vector3> points, int samplesPerSegment = 64);

    int SegmentCount() const { return _segments; }
    const std::vector<Vector3>& Points() const { return _points; }
    // Total length in world units.
    float Length() const { return _cumulative.empty() ? 0.0f : _cumulative.back(); }

    // The point at `fraction` of the length (0 = start, 1 = end; clamped), so that equal steps of
    // fraction are equal distances along the path.
    Vector3 PointAtFraction(float fraction) const { return PointAtDistance(fraction * Length()); }
    Vector3 PointAtDistance(float distance) const;
    // The unit direction of travel at `fraction` of the length.
    Vector3 TangentAtFraction(float fraction) const;

    // The curve at parameter u of one segment (not arc-length uniform).
    Vector3 Evaluate(int segment, float u) const;
    Vector3 Derivative(int segment, float u) const;

private:
    // Segment and parameter at a distance along the path.
    void Locate(float distance, int& segment, float& u) const;

    std::vector<Vector3> _points;
    int _segments = 0;
    int _samples = 0;
    std::vector<float> _cumulative;  // length at each sample, _segments * _samples + 1 entries
};

}  // namespace Engine
