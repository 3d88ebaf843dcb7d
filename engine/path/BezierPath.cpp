// BezierPath: arc-length table and lookups.
#include "engine/path/BezierPath.h"

#include <algorithm>

namespace Engine {

BezierPath::BezierPath(std::vector<Vector3> points, int samplesPerSegment)
    : _points(std::move(points)), _samples(std::max(samplesPerSegment, 1)) {
    // Neighbouring segments share an anchor, so each takes three more points after the first: 7
    // points make 2 segments, 8 also make 2, and 3 make none.
    _segments = _points.size() >= 4 ? static_cast<int>((_points.size() - 1) / 3) : 0;
    // The table stays empty, so Length() is 0; the distance lookups test for this before they
    // touch the table.
    if (_segments == 0) return;
    _cumulative.reserve(static_cast<std::size_t>(_segments * _samples + 1));
    _cumulative.push_back(0.0f);
    Vector3 previous = _points[0];
    float total = 0;
    for (int s = 0; s < _segments; ++s) {
        // Starts at 1 because u = 0 is the end of the segment before, already in the table. Entry
        // s * _samples + i thus belongs to segment s at u = i / _samples.
        for (int i = 1; i <= _samples; ++i) {
            const Vector3 p = Evaluate(s, static_cast<float>(i) / static_cast<float>(_samples));
            total += glm::distance(previous, p);
            _cumulative.push_back(total);
            previous = p;
        }
    }
}

// Unchecked: the segment must lie in 0 ... _segments - 1.
Vector3 BezierPath::Evaluate(int segment, float u) const {
    const Vector3* p = &_points[static_cast<std::size_t>(segment) * 3];
    const float v = 1 - u;
    return v * v * v * p[0] + 3 * v * v * u * p[1] + 3 * v * u * u * p[2] + u * u * u * p[3];
}

// The change per unit of u, not per metre, so its length varies along the curve.
Vector3 BezierPath::Derivative(int segment, float u) const {
    const Vector3* p = &_points[static_cast<std::size_t>(segment) * 3];
    const float v = 1 - u;
    return 3 * v * v * (p[1] - p[0]) + 6 * v * u * (p[2] - p[1]) + 3 * u * u * (p[3] - p[2]);
}

void BezierPath::Locate(float distance, int& segment, float& u) const {
    distance = std::clamp(distance, 0.0f, Length());
    // First sample at or beyond the distance; interpolate within the chord before it.
    const auto it = std::lower_bound(_cumulative.begin() + 1, _cumulative.end(), distance);
    // The search begins at entry 1, so the entry before always exists, even for distance 0.
    const auto index = static_cast<int>(std::min(it - _cumulative.begin(), static_cast<std::ptrdiff_t>(_cumulative.size() - 1)));
    const float before = _cumulative[static_cast<std::size_t>(index - 1)];
    const float chord = _cumulative[static_cast<std::size_t>(index)] - before;
    // Points lying on one another give a chord of no length, which must not be divided by.
    const float within = chord > 0 ? (distance - before) / chord : 0.0f;
    const int sample = index - 1;  // samples are counted from the start of the path
    // With 64 samples, index 65 is sample 64: segment 1, u = within / 64. The cap keeps the
    // segment in range at the path's end.
    segment = std::min(sample / _samples, _segments - 1);
    u = (static_cast<float>(sample - segment * _samples) + within) / static_cast<float>(_samples);
}

Vector3 BezierPath::PointAtDistance(float distance) const {
    if (_segments == 0) return _points.empty() ? Vector3(0) : _points.front();
    int segment;
    float u;
    Locate(distance, segment, u);
    return Evaluate(segment, u);
}

Vector3 BezierPath::TangentAtFraction(float fraction) const {
    if (_segments == 0) return Vector3(0, 0, 1);
    int segment;
    float u;
    Locate(fraction * Length(), segment, u);
    Vector3 d = Derivative(segment, u);
    // A handle placed on its anchor gives no derivative at the very end: look a little inside.
    if (glm::dot(d, d) < 1e-12f) d = Evaluate(segment, std::min(u + 1e-3f, 1.0f)) - Evaluate(segment, std::max(u - 1e-3f, 0.0f));
    // When even the nearby points coincide there is no direction; normalizing zero would give NaN.
    return glm::dot(d, d) > 0 ? glm::normalize(d) : Vector3(0, 0, 1);
}

}  // namespace Engine
