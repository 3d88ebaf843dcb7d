// BuzzSynth: the voices and the mix.
#include "engine/audio/BuzzSynth.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double BuzzPi = 3.14159265358979323846;
constexpr float BuzzPeak = 0.28f * 32767;  // at full loudness and gain: quiet under the effects
constexpr double BuzzBaseHz = 540;
// Each voice's pitch, as a ratio of the base, and its wobble rate (Hz): a spread like wings out of step.
constexpr double VoiceRatio[BuzzSynth::MaxVoices] = {1.0, 1.037, 0.962, 1.081, 0.927, 1.12, 0.89, 1.058};
constexpr double VoiceWobbleHz[BuzzSynth::MaxVoices] = {7.1, 5.3, 8.7, 6.2, 9.4, 4.8, 7.9, 6.6};

}  // namespace

BuzzSynth::BuzzSynth(int sampleRate) : _rate(std::max(sampleRate, 1)) {
    for (int v = 0; v < MaxVoices; ++v) _phase[v] = 0.13 * v;
}

float BuzzSynth::Loudness(int units) {
    if (units <= 0) return 0;
    // Squared, so that a handful of units is a faint whine and a full swarm a roar (10 units sit
    // about 11 dB under 300).
    const float t = std::min(std::log1p(static_cast<float>(units)) / std::log1p(static_cast<float>(LoudUnits)), 1.0f);
    return 0.12f + 0.88f * t * t;
}

int BuzzSynth::Voices(int units) { return std::clamp(1 + units / 40, 1, MaxVoices); }

void BuzzSynth::Set(const BuzzLevel& level) {
    _targetLevel.store(Loudness(level.units), std::memory_order_relaxed);
    _targetPan.store(std::clamp(level.pan, -1.0f, 1.0f), std::memory_order_relaxed);
    _voices.store(Voices(level.units), std::memory_order_relaxed);
}

void BuzzSynth::MixInto(std::int16_t* stereo, int frames) {
    const float target = _targetLevel.load(std::memory_order_relaxed) * _gain.load(std::memory_order_relaxed);
    const float targetPan = _targetPan.load(std::memory_order_relaxed);
    const int voices = _voices.load(std::memory_order_relaxed);
    if (target <= 0 && _level <= 1e-4f) {
        _level = 0;
        return;
    }
    const float glide = 1.0f - std::exp(-1.0f / (0.05f * static_cast<float>(_rate)));
    const double dt = 1.0 / _rate;
    const float voiceScale = 1.0f / std::sqrt(static_cast<float>(voices));
    const float noiseShare = 0.04f + 0.02f * voices;
    for (int i = 0; i < frames; ++i) {
        _level += (target - _level) * glide;
        _pan += (targetPan - _pan) * glide;
        _time += dt;
        float sample = 0;
        for (int v = 0; v < voices; ++v) {
            const double wobble = 1.0 + 0.025 * std::sin(2 * BuzzPi * VoiceWobbleHz[v] * _time + v);
            _phase[v] += BuzzBaseHz * VoiceRatio[v] * wobble * dt;
            _phase[v] -= std::floor(_phase[v]);
            const double p = 2 * BuzzPi * _phase[v];
            // A wing's tone: a fundamental with falling harmonics, a little like a soft sawtooth.
            sample += static_cast<float>(std::sin(p) + 0.5 * std::sin(2 * p) + 0.28 * std::sin(3 * p) +
                                         0.12 * std::sin(4 * p)) *
                      0.5f;
        }
        _noise ^= _noise << 13;
        _noise ^= _noise >> 17;
        _noise ^= _noise << 5;
        const float noise = static_cast<float>(_noise) / 2147483648.0f - 1.0f;
        const float mono = (sample * voiceScale + noise * noiseShare) * _level * BuzzPeak;
        const float angle = static_cast<float>((_pan + 1) * BuzzPi / 4);
        const float gains[2] = {std::cos(angle), std::sin(angle)};
        for (int c = 0; c < 2; ++c) {
            const int mixed = stereo[2 * i + c] + static_cast<int>(mono * gains[c]);
            stereo[2 * i + c] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
        }
    }
}

}  // namespace Engine
