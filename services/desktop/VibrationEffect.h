// VibrationEffect: a vibration as the platform's newer interface describes it: one pulse of a
// duration and amplitude, or a waveform of alternating off and on times (starting with off) with
// a repeat index (-1: played once). Not played by itself: hand it to Vibrator. Plain value.
#pragma once

#include <cstdint>
#include <vector>

namespace Desktop {

struct VibrationEffect {
    static constexpr int DefaultAmplitude = -1;

    std::vector<std::int64_t> timings;  // milliseconds
    int amplitude = DefaultAmplitude;   // one-shot only; 1 to 255, or the device's default
    int repeat = -1;                    // waveform only
    bool waveform = false;

    static VibrationEffect CreateOneShot(std::int64_t milliseconds, int amplitude) {
        return VibrationEffect{{milliseconds}, amplitude, -1, false};
    }
    static VibrationEffect CreateWaveform(std::vector<std::int64_t> timings, int repeat) {
        return VibrationEffect{std::move(timings), DefaultAmplitude, repeat, true};
    }
};

}  // namespace Desktop
