// BuzzSynth: the swarm's buzz, made sample by sample: a few detuned wing tones with a slow wobble
// and a breath of noise, louder and denser (more voices) with more units, panned with equal power.
// Its level and pan glide over ~50 ms, so a change never clicks. Not a device: the SDL output mixes
// it into its stream. Set* is called from the main thread, MixInto from the audio thread; the two
// share only atomics.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioOutput.h"

namespace Engine {

class BuzzSynth {
public:
    static constexpr int MaxVoices = 8;
    static constexpr int LoudUnits = 300;  // from here on the buzz is at its loudest

    explicit BuzzSynth(int sampleRate);

    void Set(const BuzzLevel& level);
    // 0 ... 1: the effects' volume, 0 while muted.
    void SetGain(float gain) { _gain.store(gain, std::memory_order_relaxed); }

    // Adds `frames` stereo frames (interleaved left, right) to `stereo`, saturating.
    void MixInto(std::int16_t* stereo, int frames);

    // 0 for no units, rising with the square of the count's logarithm to 1 at LoudUnits and beyond.
    static float Loudness(int units);
    // 1 voice for a few units, one more for every 40, up to MaxVoices.
    static int Voices(int units);

private:
    int _rate;
    std::atomic<float> _targetLevel{0}, _targetPan{0}, _gain{1};
    std::atomic<int> _voices{1};
    // The audio thread's own state.
    float _level = 0, _pan = 0;
    double _time = 0;
    std::array<double, MaxVoices> _phase{};
    std::uint32_t _noise = 0x9e3779b9u;  // its own generator: the game's random draws stay untouched
};

}  // namespace Engine
