// FrameScheduler: where streams meet the frame loop. It runs the value watchers (phase 4 of a
// frame), the real-time timers and per-frame actions (phase 5), and publishes EveryUpdate and
// EveryFixedUpdate. Real time is the runner's clock: unscaled seconds since start, which headless
// runs advance by exactly 1/60 s a frame. Not a thread pool: everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/rx/CallbackList.h"
#include "engine/rx/SlotList.h"
#include "engine/rx/Subscription.h"

namespace Engine::Rx {

class FrameScheduler {
public:
    FrameScheduler() : _timerState(std::make_shared<TimerState>()) {}
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // Real time in seconds and the frame number, as the frame loop last set them.
    double Now() const { return _now; }
    std::int64_t Frame() const { return _frame; }
    void SetClock(double now, std::int64_t frame) {
        _now = now;
        _frame = frame;
    }

    // Checked once a frame after the updates; a watcher compares its value and delivers changes.
    [[nodiscard]] Subscription AddWatcher(std::function<void()> check) { return _watchers.Add(std::move(check)); }
    // Runs once a frame in the timer phase.
    [[nodiscard]] Subscription AddFrameAction(std::function<void()> action) { return _actions.Add(std::move(action)); }
    // Calls `fire` at real time `due`, then every `period` seconds if period > 0. A period shorter
    // than a frame fires several times in one frame, so that the count over time stays exact.
    [[nodiscard]] Subscription Schedule(double due, double period, std::function<void()> fire);

    CallbackList& UpdateCallbacks() { return _update; }
    CallbackList& FixedUpdateCallbacks() { return _fixedUpdate; }

    void RunFixedUpdateStreams() { _fixedUpdate.Run(); }
    void RunUpdateStreams() { _update.Run(); }
    void RunWatchers() { _watchers.Run(); }
    void RunTimers();

    std::size_t WatcherCount() const { return _watchers.Count(); }
    std::size_t TimerCount() const { return _timerState->timers.Count(); }

private:
    struct Timer {
        double due;     // real time of the next firing
        double period;  // > 0: periodic
        std::function<void()> fire;
    };
    struct TimerState {
        SlotList<Timer> timers;
    };

    double _now = 0;
    std::int64_t _frame = 0;
    CallbackList _watchers;
    CallbackList _actions;
    CallbackList _update;
    CallbackList _fixedUpdate;
    std::shared_ptr<TimerState> _timerState;
};

// The scheduler of the running Runtime.
FrameScheduler& CurrentFrameScheduler();

}  // namespace Engine::Rx
