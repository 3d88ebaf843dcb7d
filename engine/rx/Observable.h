// Observable<T>: a recipe for a stream; subscribing runs the recipe and returns the connection.
// Not hot by itself: a Subject, the message hub, a watcher or a timer is the source, and the
// operators here chain on it. Everything is synchronous and runs on the main thread; a value has
// gone down the whole chain when the source's publish returns. Time-based operators use real time
// (the frame scheduler's clock). Keep the returned Subscription: dropping it ends the stream.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Subscription.h"

namespace Engine::Rx {

// The value of a stream that only signals.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;  // may be empty

    void Complete() const {
        if (onCompleted) onCompleted();
    }
};

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Subscription(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}

    // An empty Observable (default-made) completes at once.
    [[nodiscard]] Subscription Subscribe(Observer<T> observer) const {
        if (!_subscribe) {
            observer.Complete();
            return {};
        }
        return _subscribe(std::move(observer));
    }
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) const {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            return Subscribe(Observer<T>{std::forward<F>(onNext), std::move(onCompleted)});
        } else {  // a handler that ignores the value
            static_assert(std::is_invocable_v<F&>, "handler takes the value or nothing");
            return Subscribe(Observer<T>{[f = std::forward<F>(onNext)](const T&) mutable { f(); },
                                         std::move(onCompleted)});
        }
    }

    // Values for which pred holds.
    template <class Pred>
    Observable<T> Where(Pred pred) const {
        return Observable<T>([src = *this, pred](Observer<T> down) {
            auto complete = down.onCompleted;
            return src.Subscribe(Observer<T>{[pred, next = std::move(down.onNext)](const T& v) {
                                                  if (pred(v)) next(v);
                                              },
                                              std::move(complete)});
        });
    }

    // Each value mapped through fn.
    template <class F, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<U> Select(F fn) const {
        return Observable<U>([src = *this, fn](Observer<U> down) {
            auto complete = down.onCompleted;
            return src.Subscribe(
                Observer<T>{[fn, next = std::move(down.onNext)](const T& v) { next(fn(v)); }, std::move(complete)});
        });
    }

    Observable<Unit> AsUnit() const {
        return Select([](const T&) { return Unit{}; });
    }

    // The first `count` values, then completion; the source is left at once.
    Observable<T> Take(int count) const;
    Observable<T> First() const { return Take(1); }
    // Every value but the first `count`.
    Observable<T> Skip(int count) const {
        return Observable<T>([src = *this, count](Observer<T> down) {
            auto complete = down.onCompleted;
            return src.Subscribe(Observer<T>{[left = count, next = std::move(down.onNext)](const T& v) mutable {
                                                  if (left > 0)
                                                      --left;
                                                  else
                                                      next(v);
                                              },
                                              std::move(complete)});
        });
    }
    // Values until `other` emits its first value; then completion, and both sources are left.
    template <class U>
    Observable<T> TakeUntil(Observable<U> other) const;
    // Lets a value through, then drops every value for `seconds` of real time after it.
    Observable<T> ThrottleFirst(double seconds) const;
    // Each value (and the completion) again after `seconds` of real time.
    Observable<T> Delay(double seconds) const;
    // Collects values into groups; a group is delivered in the first frame after its last value in
    // which no value arrived, that is once one whole frame has passed with none.
    Observable<std::vector<T>> BatchFrame() const;

private:
    SubscribeFn _subscribe;
};

// ---------------------------------------------------------------------------------------------
// Sources

// A stream that never emits and never completes.
template <class T>
Observable<T> Never() {
    return Observable<T>([](Observer<T>) { return Subscription(); });
}

// The values of every source, as they come; completes when all have completed.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources);
template <class T, class... More>
Observable<T> Merge(Observable<T> first, More... more) {
    return Merge(std::vector<Observable<T>>{std::move(first), std::move(more)...});
}

// After `dueSeconds` of real time emits 0; then, with a period > 0, 1, 2, ... every period seconds;
// without one it completes. A due time of 0 fires in the next timer phase (this frame's, when
// subscribed before it).
Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds = 0);
// 0, 1, 2, ... every `periodSeconds` of real time, the first after one period.
inline Observable<std::int64_t> Interval(double periodSeconds) { return Timer(periodSeconds, periodSeconds); }
// 0, 1, 2, ... once in every frame, after the component updates.
Observable<std::int64_t> EveryUpdate();
// 0, 1, 2, ... once in every fixed step, after the fixed updates.
Observable<std::int64_t> EveryFixedUpdate();

// ---------------------------------------------------------------------------------------------
// Operators that keep state between values

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    return Observable<T>([src = *this, count](Observer<T> down) -> Subscription {
        if (count <= 0) {
            down.Complete();
            return {};
        }
        struct State {
            Observer<T> down;
            int left = 0;
            bool done = false;
            Subscription upstream;
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        st->left = count;
        st->upstream = src.Subscribe(Observer<T>{[weak = std::weak_ptr<State>(st)](const T& v) {
                                                     auto s = weak.lock();
                                                     if (!s || s->done) return;
                                                     if (--s->left > 0) return s->down.onNext(v);
                                                     s->done = true;
                                                     s->down.onNext(v);
                                                     s->down.Complete();
                                                     s->upstream.Dispose();
                                                 },
                                                 [weak = std::weak_ptr<State>(st)] {
                                                     auto s = weak.lock();
                                                     if (!s || s->done) return;
                                                     s->done = true;
                                                     s->down.Complete();
                                                 }});
        if (st->done) st->upstream.Dispose();  // the source emitted enough while we subscribed
        return Subscription([st] {
            st->done = true;
            st->upstream.Dispose();
        });
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(Observable<U> other) const {
    return Observable<T>([src = *this, other](Observer<T> down) -> Subscription {
        struct State {
            Observer<T> down;
            bool done = false;
            Subscription main, stop;
            void Finish() {
                if (done) return;
                done = true;
                down.Complete();
                main.Dispose();
                stop.Dispose();
            }
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        std::weak_ptr<State> weak = st;
        st->stop = other.Subscribe(Observer<U>{[weak](const U&) {
                                                   if (auto s = weak.lock()) s->Finish();
                                               },
                                               {}});
        if (st->done) return {};
        st->main = src.Subscribe(Observer<T>{[weak](const T& v) {
                                                 auto s = weak.lock();
                                                 if (s && !s->done) s->down.onNext(v);
                                             },
                                             [weak] {
                                                 if (auto s = weak.lock()) s->Finish();
                                             }});
        if (st->done) {
            st->main.Dispose();
            return {};
        }
        return Subscription([st] {
            st->done = true;
            st->main.Dispose();
            st->stop.Dispose();
        });
    });
}

template <class T>
Observable<T> Observable<T>::ThrottleFirst(double seconds) const {
    return Observable<T>([src = *this, seconds](Observer<T> down) {
        auto complete = down.onCompleted;
        return src.Subscribe(Observer<T>{[seconds, open = false, next = std::move(down.onNext), passed = 0.0](
                                             const T& v) mutable {
                                             const double now = CurrentFrameScheduler().Now();
                                             if (open && now - passed < seconds) return;
                                             open = true;
                                             passed = now;
                                             next(v);
                                         },
                                         std::move(complete)});
    });
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds) const {
    return Observable<T>([src = *this, seconds](Observer<T> down) -> Subscription {
        struct State {
            Observer<T> down;
            std::deque<std::pair<double, T>> queue;
            double completeAt = -1;
            Subscription upstream, tick;
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        std::weak_ptr<State> weak = st;
        FrameScheduler& scheduler = CurrentFrameScheduler();
        st->tick = scheduler.AddFrameAction([weak, &scheduler] {
            auto s = weak.lock();
            if (!s) return;
            const double now = scheduler.Now() + 1e-6;
            while (!s->queue.empty() && s->queue.front().first <= now) {
                T v = std::move(s->queue.front().second);
                s->queue.pop_front();
                s->down.onNext(v);
            }
            if (s->queue.empty() && s->completeAt >= 0 && s->completeAt <= now) {
                s->completeAt = -1;
                s->tick.Dispose();
                s->down.Complete();
            }
        });
        st->upstream = src.Subscribe(Observer<T>{[weak, seconds, &scheduler](const T& v) {
                                                     if (auto s = weak.lock())
                                                         s->queue.emplace_back(scheduler.Now() + seconds, v);
                                                 },
                                                 [weak, seconds, &scheduler] {
                                                     if (auto s = weak.lock()) s->completeAt = scheduler.Now() + seconds;
                                                 }});
        return Subscription([st] {
            st->upstream.Dispose();
            st->tick.Dispose();
            st->queue.clear();
        });
    });
}

template <class T>
Observable<std::vector<T>> Observable<T>::BatchFrame() const {
    return Observable<std::vector<T>>([src = *this](Observer<std::vector<T>> down) -> Subscription {
        struct State {
            Observer<std::vector<T>> down;
            std::vector<T> group;
            std::int64_t lastFrame = 0;
            bool completed = false;
            Subscription upstream, tick;
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        std::weak_ptr<State> weak = st;
        FrameScheduler& scheduler = CurrentFrameScheduler();
        st->tick = scheduler.AddFrameAction([weak, &scheduler] {
            auto s = weak.lock();
            if (!s) return;
            if (!s->group.empty() && scheduler.Frame() > s->lastFrame) {
                std::vector<T> group = std::move(s->group);
                s->group.clear();
                s->down.onNext(group);
            }
            if (s->completed && s->group.empty()) {
                s->tick.Dispose();
                s->down.Complete();
            }
        });
        st->upstream = src.Subscribe(Observer<T>{[weak, &scheduler](const T& v) {
                                                     if (auto s = weak.lock()) {
                                                         s->group.push_back(v);
                                                         s->lastFrame = scheduler.Frame();
                                                     }
                                                 },
                                                 [weak] {
                                                     if (auto s = weak.lock()) s->completed = true;
                                                 }});
        return Subscription([st] {
            st->upstream.Dispose();
            st->tick.Dispose();
        });
    });
}

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](Observer<T> down) -> Subscription {
        struct State {
            Observer<T> down;
            std::size_t open = 0;
            std::vector<Subscription> upstreams;
            bool disposed = false;
        };
        auto st = std::make_shared<State>();
        st->down = std::move(down);
        st->open = sources.size();
        if (sources.empty()) {
            st->down.Complete();
            return {};
        }
        std::weak_ptr<State> weak = st;
        for (const auto& source : sources) {
            st->upstreams.push_back(source.Subscribe(Observer<T>{[weak](const T& v) {
                                                                     auto s = weak.lock();
                                                                     if (s && !s->disposed) s->down.onNext(v);
                                                                 },
                                                                 [weak] {
                                                                     auto s = weak.lock();
                                                                     if (s && !s->disposed && --s->open == 0)
                                                                         s->down.Complete();
                                                                 }}));
        }
        return Subscription([st] {
            st->disposed = true;
            for (auto& u : st->upstreams) u.Dispose();
        });
    });
}

}  // namespace Engine::Rx
