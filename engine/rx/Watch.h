// Value watchers: a stream of a value observed once per frame.
// The current value arrives at once, on subscribing; afterwards the value is read once in every
// frame (after the component updates) and delivered when it differs from the last one delivered,
// so a value that changes and changes back within one frame is not seen. Bound to an owner: when
// the owner is destroyed the stream completes. Not a property system: the getter is simply called.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/rx/Observable.h"
#include "engine/scene/Object.h"

namespace Engine::Rx {

template <class Getter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
Observable<T> ObserveEveryValueChanged(CancellationToken owner, Getter getter) {
    return Observable<T>([owner, getter](Observer<T> down) -> Subscription {
        if (owner.IsCancellationRequested()) {
            down.Complete();
            return {};
        }
        struct State {
            Observer<T> down;
            Getter getter;
            T last;
            bool done = false;
            Subscription watch;
        };
        auto st = std::make_shared<State>(State{std::move(down), getter, getter(), false, {}});
        std::weak_ptr<State> weak = st;
        st->down.onNext(st->last);
        if (st->done) return {};
        st->watch = CurrentFrameScheduler().AddWatcher([weak, owner] {
            auto s = weak.lock();
            if (!s || s->done) return;
            if (owner.IsCancellationRequested()) {
                s->done = true;
                s->watch.Dispose();
                s->down.Complete();
                return;
            }
            T now = s->getter();
            if (now != s->last) {
                s->last = std::move(now);
                s->down.onNext(s->last);
            }
        });
        return Subscription([st] {
            st->done = true;
            st->watch.Dispose();
        });
    });
}

// Watches for as long as `owner` lives.
template <class Getter>
auto ObserveEveryValueChanged(const Object& owner, Getter getter) {
    return ObserveEveryValueChanged(owner.GetCancellationTokenOnDestroy(), std::move(getter));
}

}  // namespace Engine::Rx
