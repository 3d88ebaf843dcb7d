// FrameScheduler: timers on real time; the lists of watchers and per-frame actions.
#include "engine/rx/FrameScheduler.h"

namespace Engine::Rx {

namespace {
// A timer whose due time lies this close ahead of now counts as due: sums of 1/60 s drift.
constexpr double DueTolerance = 1e-6;
}  // namespace

Subscription FrameScheduler::Schedule(double due, double period, std::function<void()> fire) {
    const auto id = _timerState->timers.Add(Timer{due, period, std::move(fire)});
    return Subscription([weak = std::weak_ptr<TimerState>(_timerState), id] {
        if (auto state = weak.lock()) state->timers.Remove(id);
    });
}

void FrameScheduler::RunTimers() {
    std::shared_ptr<TimerState> keep = _timerState;
    SlotList<Timer>& timers = keep->timers;
    timers.Walk([this, &timers](SlotList<Timer>::Id id, Timer& t) {
        // A period shorter than a frame fires several times; fire() may remove this timer.
        bool alive = true;
        while (alive && t.due <= _now + DueTolerance) {
            if (t.period > 0) {
                t.due += t.period;
            } else {
                timers.Remove(id);
                alive = false;
            }
            t.fire();
            if (alive && !timers.Contains(id)) alive = false;
        }
    });
    _actions.Run();
}

}  // namespace Engine::Rx
