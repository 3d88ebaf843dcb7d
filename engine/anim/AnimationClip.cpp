// AnimationClip: sampling keyed curves. Reading clips from content is with the other content
// readers, in engine/assets/EngineComponents.cpp.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>


namespace Engine {

namespace {

// The key before `time` and how far towards the next one it lies (0 to 1); `index` is that key.
template <class Key>
float Segment(const std::vector<Key>& keys, float time, bool smooth, std::size_t& index) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) {
        index = 0;
        return 0;
    }
    if (next == keys.end()) {
        index = keys.size() - 1;
        return 0;
    }
    index = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = next->time - keys[index].time;
    float u = span > 0 ? (time - keys[index].time) / span : 1.0f;
    if (smooth) u = u * u * (3 - 2 * u);
    return u;
}

}  // namespace

float AnimationClip::PassTime(double seconds, float length, bool loop) {
    if (length <= 0) return 0;
    if (!loop) return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(length)));
    // floor, not fmod: this runs for every curve of every animator every frame.
    const double l = length;
    const double t = seconds - std::floor(seconds / l) * l;
    return static_cast<float>(std::clamp(t, 0.0, l));
}

Vector3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time) const {
    if (keys.empty()) return Vector3(0);
    std::size_t i = 0;
    const float u = Segment(keys, time, smooth, i);
    if (u <= 0 || i + 1 >= keys.size()) return keys[i].value;
    return glm::mix(keys[i].value, keys[i + 1].value, u);
}

Quaternion AnimationClip::Sample(const std::vector<RotationKey>& keys, float time) const {
    if (keys.empty()) return Math::Identity();
    std::size_t i = 0;
    const float u = Segment(keys, time, smooth, i);
    if (u <= 0 || i + 1 >= keys.size()) return keys[i].value;
    return Blend(keys[i].value, keys[i + 1].value, u);
}

Quaternion AnimationClip::Blend(const Quaternion& a, const Quaternion& b, float u) {
    // Normalized linear blending: between keys (well under half a turn apart) it differs from a
    // spherical blend by a fraction of a degree, at a fraction of the cost, for 500 animated units.
    const float sign = glm::dot(a, b) < 0 ? -1.0f : 1.0f;
    const Quaternion q(a.w + (sign * b.w - a.w) * u, a.x + (sign * b.x - a.x) * u, a.y + (sign * b.y - a.y) * u,
                       a.z + (sign * b.z - a.z) * u);
    return glm::normalize(q);
}

const AnimationClip::Placement* AnimationClip::Baked::At(float time) const {
    const std::size_t curves = rest.size();
    const float at = std::max(time, 0.0f) / BakeStep + 0.5f;
    const std::size_t step = std::min(static_cast<std::size_t>(at), lastStep);
    return poses.data() + step * curves;
}

std::shared_ptr<const AnimationClip::Baked> AnimationClip::Bake(const std::vector<Placement>& rest) const {
    if (rest.size() != curves.size()) return nullptr;
    for (const auto& baked : _baked.entries)
        if (baked->rest == rest) return baked;
    // Beyond a few models per clip, something varies the rest frame to frame: sample live.
    constexpr std::size_t MaxBakings = 16;
    const float last = LastKeyTime();
    if (_baked.entries.size() >= MaxBakings || last / BakeStep > static_cast<float>(MaxBakedSteps)) return nullptr;

    auto baked = std::make_shared<Baked>();
    baked->rest = rest;
    baked->lastStep = static_cast<std::size_t>(std::ceil(last / BakeStep));
    baked->poses.resize((baked->lastStep + 1) * curves.size());
    for (std::size_t step = 0; step <= baked->lastStep; ++step) {
        const float time = static_cast<float>(step) * BakeStep;
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const Curve& curve = curves[c];
            Placement& pose = baked->poses[step * curves.size() + c];
            pose = rest[c];
            if (!curve.position.empty()) {
                const Vector3 p = Sample(curve.position, time);
                pose.position = relative ? rest[c].position + p : p;
            }
            if (!curve.rotation.empty()) {
                const Quaternion q = Sample(curve.rotation, time);
                pose.rotation = glm::normalize(relative ? rest[c].rotation * q : q);
            }
            if (!curve.scale.empty()) {
                const Vector3 s = Sample(curve.scale, time);
                pose.scale = relative ? rest[c].scale * s : s;
            }
        }
    }
    _baked.entries.push_back(baked);
    return baked;
}

float AnimationClip::LastKeyTime() const {
    float last = 0;
    for (const Curve& c : curves) {
        if (!c.position.empty()) last = std::max(last, c.position.back().time);
        if (!c.rotation.empty()) last = std::max(last, c.rotation.back().time);
        if (!c.scale.empty()) last = std::max(last, c.scale.back().time);
    }
    return last;
}

}  // namespace Engine
