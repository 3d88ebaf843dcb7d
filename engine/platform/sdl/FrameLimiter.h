// FrameLimiter: holds the window's loop to the application's target frame rate by sleeping until
// the next frame's deadline (never by spinning). Not vertical sync: with vsync on, or a target of -1
// or 0, it does not wait. A frame that runs late moves the deadlines on instead of hurrying the
// next frames to catch up. Main thread only.
#pragma once

#include <chrono>

namespace Engine::Platform {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // Call once per frame, after presenting it. Returns the time slept.
    Clock::duration Wait(int targetFrameRate, bool vsyncOn);

private:
    Clock::time_point _deadline{};
    int _rate = 0;
};

}  // namespace Engine::Platform
