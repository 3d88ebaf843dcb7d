// FrameScheduler: timers on real time; the lists of watchers and per-frame actions.
#include "engine/rx/FrameScheduler.h"

namespace Engine::Rx {

namespace {
// A timer whose due time lies this close ahead of now counts as due: sums of 1/60 s drift.
constexpr double DueTolerance = 1e-6;
}  // namespace

Subscription FrameScheduler::Schedule(double due, double period, std::function<void()> fire) {
    TimerState& s = *_timerState;
    const std::uint64_t id = s.nextId++;
    (s.running ? s.pending : s.timers).push_back(Timer{id, due, period, std::move(fire), true});
    return Subscription([weak = std::weak_ptr<TimerState>(_timerState), id] {
        if (auto state = weak.lock()) RemoveTimer(*state, id);
    });
}

void FrameScheduler::RemoveTimer(TimerState& s, std::uint64_t id) {
    for (auto* list : {&s.timers, &s.pending}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].id != id) continue;
            if (s.running) {
                (*list)[i].alive = false;
                s.hasDead = true;
            } else {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
}

void FrameScheduler::RunTimers() {
    std::shared_ptr<TimerState> keep = _timerState;
    TimerState& s = *keep;
    s.running = true;
    for (std::size_t i = 0; i < s.timers.size(); ++i) {
        // Index, not reference: fire() may schedule (into pending) but never reallocates `timers`.
        while (s.timers[i].alive && s.timers[i].due <= _now + DueTolerance) {
            Timer& t = s.timers[i];
            if (t.period > 0) {
                t.due += t.period;
            } else {
                t.alive = false;
                s.hasDead = true;
            }
            t.fire();
        }
    }
    s.running = false;
    if (s.hasDead) {
        std::erase_if(s.timers, [](const Timer& t) { return !t.alive; });
        s.hasDead = false;
    }
    for (auto& t : s.pending)
        if (t.alive) s.timers.push_back(std::move(t));
    s.pending.clear();
    _actions.Run();
}

}  // namespace Engine::Rx
