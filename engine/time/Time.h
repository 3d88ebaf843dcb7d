// Time: the clocks of the frame loop, read by the game through static accessors.
// Not a timer service: waits and timers live in task/ and rx/. Runtime advances the clocks once per
// frame; the values hold for the whole frame. "Real time" everywhere in the engine means unscaled
// time: the wall clock in a window, exactly 1/60 s per frame in headless runs.
#pragma once

#include <cstdint>

namespace Engine {

struct TimeState {
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;          // seconds of game time this frame: unscaled * scale, capped
    float unscaledDeltaTime = 0;  // seconds of real time this frame
    float fixedDeltaTime = DefaultFixedDeltaTime;
    float timeScale = 1;
    double elapsed = 0;           // seconds of game time since start
    double unscaledElapsed = 0;   // seconds of real time since start
    double fixedElapsed = 0;      // seconds of game time covered by fixed steps
    std::int64_t frameCount = 0;  // frames begun, the current one included
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Game time of this frame; inside a fixed step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double Elapsed();
    static double UnscaledElapsed();
    // Real time since start, as timers and throttles see it.
    static double Realtime() { return UnscaledElapsed(); }
    static float TimeScale();
    // Negative scales are a programming error; 0 stops game time (and fixed steps).
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
    static bool InFixedStep();

private:
    static TimeState& State();
};

}  // namespace Engine
