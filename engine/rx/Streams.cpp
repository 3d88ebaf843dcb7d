// Frame-driven sources: timers, EveryUpdate and EveryFixedUpdate.
#include <memory>

#include "engine/rx/Observable.h"

namespace Engine::Rx {

// Nothing is scheduled until someone subscribes, and each subscription gets its own state and
// count. Timer(2, 0) delivers 0 and completes; Timer(2, 1) goes on with 1, 2 and so on.
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds) {
    return Observable<std::int64_t>([dueSeconds, periodSeconds](Observer<std::int64_t> down) -> Subscription {
        struct State {
            Observer<std::int64_t> down;
            std::int64_t count = 0;
            Subscription timer;
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        FrameScheduler& scheduler = CurrentFrameScheduler();
        const bool periodic = periodSeconds > 0;
        st->timer = scheduler.Schedule(scheduler.Now() + dueSeconds, periodSeconds,
                                       [weak = std::weak_ptr<State>(st), periodic] {
                                           // Keeps the state alive through the call: onNext may
                                           // dispose the subscription, which drops the other
                                           // strong reference.
                                           auto s = weak.lock();
                                           if (!s) return;
                                           s->down.onNext(s->count++);
                                           if (!periodic) s->down.Complete();
                                       });
        // This capture owns the state, since the scheduled callback holds it only weakly.
        return Subscription([st] { st->timer.Dispose(); });
    });
}

namespace {
// `list` picks the scheduler's callback list, which is looked up on subscribing.
Observable<std::int64_t> FromCallbacks(CallbackList& (FrameScheduler::*list)()) {
    return Observable<std::int64_t>([list](Observer<std::int64_t> down) -> Subscription {
        FrameScheduler& scheduler = CurrentFrameScheduler();
        // Only onNext is kept, so these streams never signal completion; the count starts at 0 for
        // each subscriber.
        return (scheduler.*list)().Add([next = std::move(down.onNext), count = std::int64_t{0}]() mutable {
            next(count++);
        });
    });
}
}  // namespace

Observable<std::int64_t> EveryUpdate() { return FromCallbacks(&FrameScheduler::UpdateCallbacks); }
Observable<std::int64_t> EveryFixedUpdate() { return FromCallbacks(&FrameScheduler::FixedUpdateCallbacks); }

}  // namespace Engine::Rx
