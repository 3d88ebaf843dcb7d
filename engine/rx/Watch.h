// Value watchers: a stream of a value observed once per frame.
// The current value arrives at once, on subscribing; afterwards the value is read once in every
// frame (after the component updates) and delivered when it differs from the last one delivered,
// so a value that changes and changes back within one frame is not seen. Bound to an owner: when
// the owner is destroyed the stream completes. Not a property system: the getter is simply called.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/Globals.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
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
        Getter mine = getter;  // read first, then kept: a stamped getter keeps this reading
        T first = mine();
        auto st = std::make_shared<State>(State{std::move(down), std::move(mine), std::move(first), false, {}});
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

// A getter for the watches here that reads its source only when `stamp` moved: the stamp is cheap to
// read and differs whenever the source may have changed (a change counter of the store, the flags
// the value is made of); while it stays, the value read last is given again. Each copy keeps its
// own last reading.
template <class Stamp, class Getter>
class StampedGetter {
public:
    using StampType = std::decay_t<std::invoke_result_t<const Stamp&>>;
    using ValueType = std::decay_t<std::invoke_result_t<const Getter&>>;

    StampedGetter(Stamp stamp, Getter getter) : _stamp(std::move(stamp)), _getter(std::move(getter)) {}

    ValueType operator()() const {
        StampType now = _stamp();
        if (!_last || !(_last->first == now)) _last.emplace(std::move(now), _getter());
        return _last->second;
    }

private:
    Stamp _stamp;
    Getter _getter;
    mutable std::optional<std::pair<StampType, ValueType>> _last;
};

template <class Stamp, class Getter>
StampedGetter<Stamp, Getter> Stamped(Stamp stamp, Getter getter) {
    return {std::move(stamp), std::move(getter)};
}

// Watches for as long as `owner` lives.
template <class Getter>
auto ObserveEveryValueChanged(const Object& owner, Getter getter) {
    return ObserveEveryValueChanged(owner.GetCancellationTokenOnDestroy(), std::move(getter));
}

// One watch of a value for many listeners (every piece of a course, every unit of a swarm): the
// getter runs once a frame however many listen, and a change goes to them in the order they
// subscribed. For<Key>(getter) hands out the watch of that key alive in this run, or makes one; it
// lives while some listener holds it. Listeners read the value at once themselves.
template <class T>
class SharedWatch {
public:
    template <class Key, class Getter>
    static std::shared_ptr<SharedWatch> For(Getter getter) {
        struct Slot {
            std::weak_ptr<SharedWatch> current;
        };
        Slot& slot = Globals::Of<Slot>();
        if (auto alive = slot.current.lock()) return alive;
        auto made = std::make_shared<SharedWatch>(getter());
        made->_watch = CurrentFrameScheduler().AddWatcher([raw = made.get(), getter] {
            T now = getter();
            if (now == raw->_last) return;
            raw->_last = std::move(now);
            raw->_changed.OnNext(raw->_last);
        });
        slot.current = made;
        return made;
    }

    explicit SharedWatch(T first) : _last(std::move(first)) {}
    SharedWatch(const SharedWatch&) = delete;
    SharedWatch& operator=(const SharedWatch&) = delete;
    ~SharedWatch() { _watch.Dispose(); }

    // The changes, each the new value.
    Observable<T> Changed() const { return _changed.AsObservable(); }

private:
    Subject<T> _changed;
    T _last;
    Subscription _watch;
};

}  // namespace Engine::Rx
