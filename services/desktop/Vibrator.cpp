// Vibrator: recording and the rumble hook.
#include "services/desktop/Vibrator.h"

#include "engine/Runtime.h"

namespace Desktop {

// Turns the three ways of asking for a vibration into one kind of record, flagged as legacy for
// the two older calls, and sends each through Record, which stamps, stores and counts it before
// calling the rumble hook.
Vibrator& Vibrator::Instance() {
    return Engine::Globals::Of<Vibrator>();
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    Record(Vibration{{milliseconds}, false, VibrationEffect::DefaultAmplitude, -1, true, 0});
}

void Vibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Record(Vibration{pattern, true, VibrationEffect::DefaultAmplitude, repeat, true, 0});
}

void Vibrator::Vibrate(const VibrationEffect& effect) {
    Record(Vibration{effect.timings, effect.waveform, effect.amplitude, effect.repeat, false, 0});
}

void Vibrator::Record(Vibration vibration) {
    if (Engine::Runtime::Exists()) vibration.realtime = Engine::Time::Realtime();
    // Drops the older half in one go, so erasing stays rare: at 4096 entries the first 2048 leave
    // and the new one becomes number 2049.
    if (_recorded.size() >= RecordLimit)
        _recorded.erase(_recorded.begin(), _recorded.begin() + RecordLimit / 2);
    _recorded.push_back(std::move(vibration));
    ++_total;
    if (_rumble) _rumble(_recorded.back());
}

}  // namespace Desktop
