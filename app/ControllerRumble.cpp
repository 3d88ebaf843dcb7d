// ControllerRumble: from a vibration to rumbles, and their timing.
#include "app/ControllerRumble.h"

#include <algorithm>

namespace Swarm::App {

namespace {

// Maps 1 to 255 onto the 0 to 1 range: 51 gives 0.2, and 300 is capped to 255 and gives 1.0. Zero
// and negative amplitudes mean that none was named.
float RumbleStrength(int amplitude) {
    if (amplitude < 1) return DefaultRumbleStrength;  // the device's default
    return static_cast<float>(std::min(amplitude, 255)) / 255.0f;
}

// Clamps while still in 64 bits, so a huge duration cannot overflow the int.
int RumbleLength(std::int64_t ms) {
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, LongestRumbleMs));
}

}  // namespace

std::vector<RumbleSegment> RumblePlan(const Desktop::Vibrator::Vibration& vibration) {
    std::vector<RumbleSegment> plan;
    const float strength = RumbleStrength(vibration.amplitude);
    if (!vibration.pattern) {
        // A pulse uses its first timing only; an empty list or a duration of zero or less gives an
        // empty plan.
        if (!vibration.timings.empty() && vibration.timings.front() > 0)
            plan.push_back({0, RumbleLength(vibration.timings.front()), strength});
        return plan;
    }
    double at = 0;
    for (std::size_t i = 0; i < vibration.timings.size(); ++i) {
        const std::int64_t ms = std::max<std::int64_t>(vibration.timings[i], 0);
        // Odd entries are the "on" times: {100, 200, 50, 300} gives 200 ms at offset 100 and 300
        // ms at offset 350.
        if (i % 2 == 1 && ms > 0) plan.push_back({at, RumbleLength(ms), strength});
        // The offset grows by the capped length, so an entry of 5000 delays what follows by 3000
        // only, whether it is a rumble or a pause.
        at += static_cast<double>(std::min<std::int64_t>(ms, LongestRumbleMs));
    }
    return plan;
}

void RumblePlayer::Add(const Desktop::Vibrator::Vibration& vibration, double nowMs) {
    for (RumbleSegment s : RumblePlan(vibration)) {
        s.startMs += nowMs;
        // Keeps the queue sorted by start, which Due relies on; segments with equal starts stay in
        // the order they were added.
        _queued.insert(std::upper_bound(_queued.begin(), _queued.end(), s,
                                        [](const RumbleSegment& a, const RumbleSegment& b) {
                                            return a.startMs < b.startMs;
                                        }),
                       s);
    }
}

std::vector<RumbleSegment> RumblePlayer::Due(double nowMs) {
    // The first segment that starts later than now ends the due ones; one starting exactly at
    // `nowMs` is due. If none starts later, the whole queue is handed out.
    const auto end = std::find_if(_queued.begin(), _queued.end(),
                                  [nowMs](const RumbleSegment& s) { return s.startMs > nowMs; });
    std::vector<RumbleSegment> due(_queued.begin(), end);
    _queued.erase(_queued.begin(), end);
    return due;
}

}  // namespace Swarm::App
