// ControllerRumble: the game's vibrations (Desktop::Vibrator) played on game controllers. A pulse is
// one rumble of its duration; a pattern (off, on, off, on, ... milliseconds) is a rumble for each
// "on" at its offset, played once. The strength is the pulse's amplitude (1 to 255) or a default.
// Not the controllers (SdlEventPump::Rumble): a player hands out what is due each frame by real
// time. Main thread only.
#pragma once

#include <vector>

#include "services/desktop/Vibrator.h"

namespace Swarm::App {

struct RumbleSegment {
    double startMs = 0;  // from when the vibration was asked for
    int ms = 0;
    float strength = 0;  // 0 to 1
    friend bool operator==(const RumbleSegment&, const RumbleSegment&) = default;
};

// The strength of a vibration that names no amplitude.
inline constexpr float DefaultRumbleStrength = 0.6f;
// A single rumble never lasts longer than this (a stuck pattern must not shake on and on).
inline constexpr int LongestRumbleMs = 3000;

std::vector<RumbleSegment> RumblePlan(const Desktop::Vibrator::Vibration& vibration);

class RumblePlayer {
public:
    // Queues the vibration's segments from `nowMs` (real time, milliseconds).
    void Add(const Desktop::Vibrator::Vibration& vibration, double nowMs);
    // The segments due by `nowMs`, in order, each handed out once.
    std::vector<RumbleSegment> Due(double nowMs);
    bool Empty() const { return _queued.empty(); }

private:
    std::vector<RumbleSegment> _queued;  // startMs is absolute here, sorted
};

}  // namespace Swarm::App
