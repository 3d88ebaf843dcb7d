// FrameLimiter: deadlines one frame apart, slept to with the system clock.
#include "engine/platform/sdl/FrameLimiter.h"

#include <thread>

namespace Engine::Platform {

FrameLimiter::Clock::duration FrameLimiter::Wait(int targetFrameRate, bool vsyncOn) {
    const Clock::time_point now = Clock::now();
    if (vsyncOn || targetFrameRate <= 0) {
        _rate = 0;
        return {};
    }
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    if (_rate != targetFrameRate) {
        // First frame or a new rate: the next frame is due one frame from now.
        _rate = targetFrameRate;
        _deadline = now + frame;
    } else {
        _deadline += frame;
    }
    if (_deadline <= now) {
        // Late: the next frame starts at once. More than a frame behind, the deadlines start again
        // from now rather than hurrying the frames after it (and never sleep a whole frame away).
        if (now - _deadline > frame) _deadline = now;
        return {};
    }
    std::this_thread::sleep_until(_deadline);
    return Clock::now() - now;
}

}  // namespace Engine::Platform
