// Ease: the easing curves a tween can follow, and the value of each curve.
// Not a catalogue of every classic curve: only the ones the game uses. Pure functions; any thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Tweens {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,     // starts slow
    OutQuad,    // ends slow; what every tween uses unless told otherwise
    InOutQuad,  // slow at both ends
    OutExpo,    // almost all of the way at once, then settles
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased share of the way at `t`, the share of the time gone (clamped to 0..1). Every curve maps
// 0 to exactly 0 and 1 to exactly 1, and stays within 0..1 in between.
inline float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    }
    return t;
}

}  // namespace Engine::Tweens
