// Vibrator: the device's vibrator on the desktop. It records every pulse and pattern it is asked
// to play, with its durations, for tests and the debug view, and hands each to the rumble hook (the
// window rumbles a game controller with it). Not the haptic rules: see Zumbra::HapticManager.
// One per Runtime, like the system service (Instance()); main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "services/desktop/VibrationEffect.h"

namespace Desktop {

class Vibrator {
public:
    struct Vibration {
        std::vector<std::int64_t> timings;  // ms; a pulse has one; a pattern alternates off, on, ... from off
        bool pattern = false;
        int amplitude = VibrationEffect::DefaultAmplitude;
        int repeat = -1;      // patterns: -1 plays once
        bool legacy = false;  // asked for through the old duration / pattern calls
        double realtime = 0;  // seconds of real time when asked for (0 without a Runtime)
    };
    // The newest vibrations kept; older ones are dropped (TotalCount still counts them).
    static constexpr std::size_t RecordLimit = 4096;

    static Vibrator& Instance();

    bool HasVibrator() const { return true; }
    // The old interface: one pulse, or a pattern with a repeat index.
    void Vibrate(std::int64_t milliseconds);
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    // The newer interface.
    void Vibrate(const VibrationEffect& effect);

    const std::vector<Vibration>& Recorded() const { return _recorded; }
    std::int64_t TotalCount() const { return _total; }
    void ClearRecorded() { _recorded.clear(); }

    // Called with every vibration after it is recorded; empty for none.
    void SetRumbleHandler(std::function<void(const Vibration&)> handler) { _rumble = std::move(handler); }

private:
    void Record(Vibration vibration);

    std::vector<Vibration> _recorded;
    std::int64_t _total = 0;
    std::function<void(const Vibration&)> _rumble;
};

}  // namespace Desktop
