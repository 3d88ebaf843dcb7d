// Waits: what a Task can co_await besides another Task: Delay, DelayRealtime, NextFrame, WaitUntil
// and WaitFirst. Not usable outside a started task (each asserts that it runs in one). A wait begun
// in frame F counts from frame F+1; a cancelled task that reaches any of them stops there. The
// awaiter objects live in the waiting coroutine's frame, so waiting allocates nothing per frame.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace Engine::Tasks {

namespace detail {

class FrameWait : public AwaitableTag {
public:
    FrameWait(WaitKind kind, double seconds) : _kind(kind), _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        TaskRoot& root = RootOf(h);
        // Not registered when stopping: the scheduler destroys the task as soon as control returns.
        if (!IsStopping(root)) SchedulerAccess::BeginWait(root, h, _kind, _seconds);
    }
    void await_resume() const noexcept {}

private:
    WaitKind _kind;
    double _seconds;
};

template <class F>
class UntilWait : public AwaitableTag {
public:
    explicit UntilWait(F predicate) : _predicate(std::move(predicate)) {}
    // g++ 12 moves the operand of co_await into the frame; the wait registers the moved-to object.
    UntilWait(UntilWait&&) = default;
    UntilWait& operator=(UntilWait&&) = delete;

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        TaskRoot& root = RootOf(h);
        if (IsStopping(root)) return true;
        if (Check(this)) return false;  // already true: go on without waiting
        SchedulerAccess::BeginWait(root, h, WaitKind::Until, 0, &Check, this);
        return true;
    }
    void await_resume() const noexcept {}

private:
    static bool Check(void* self) noexcept {
        try {
            return static_cast<bool>(static_cast<UntilWait*>(self)->_predicate());
        } catch (...) {
            TerminateOnException();
        }
    }

    F _predicate;
};

template <class T>
class FirstValueWait : public AwaitableTag {
public:
    explicit FirstValueWait(Rx::Observable<T> source)
        : _source(std::move(source)), _slot(std::make_shared<Slot>()) {}
    FirstValueWait(FirstValueWait&&) noexcept = default;  // moved only before it waits
    FirstValueWait& operator=(FirstValueWait&&) = delete;
    ~FirstValueWait() {
        if (!_slot) return;
        // The task is going (resumed past this wait, or destroyed): nothing may reach it through us.
        _slot->gone = true;
        _slot->subscription.Dispose();
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        TaskRoot& root = RootOf(h);
        if (IsStopping(root)) return true;
        _slot->root = &root;
        // The stream may outlive this wait, and an operator may call us after the task has moved on
        // (First() completes right after its value): the callbacks hold the slot only weakly.
        std::weak_ptr<Slot> weak = _slot;
        _slot->subscription = _source.Subscribe(Rx::Observer<T>{[weak](const T& value) {
                                                                    if (auto s = weak.lock())
                                                                        s->OnValue(value);
                                                                },
                                                                [weak] {
                                                                    if (auto s = weak.lock()) s->OnEnd();
                                                                }});
        if (_slot->value) {  // delivered while subscribing (a watcher gives its current value at once)
            _slot->subscription.Dispose();
            return false;
        }
        SchedulerAccess::BeginWait(root, h, WaitKind::Stream);
        if (_slot->ended) {  // completed while subscribing: the task ends here
            _slot->subscription.Dispose();
            SchedulerAccess::Stop(root);
            return true;
        }
        _slot->waiting = true;
        return true;
    }
    T await_resume() { return std::move(*_slot->value); }

private:
    struct Slot {
        std::optional<T> value;
        Rx::Subscription subscription;
        TaskRoot* root = nullptr;  // valid while the awaiter lives (gone == false)
        bool waiting = false;      // the task is suspended here
        bool ended = false;        // the stream completed without a value
        bool gone = false;

        void OnValue(const T& v) {
            if (gone || value || ended) return;
            value.emplace(v);
            if (!waiting) return;
            waiting = false;
            subscription.Dispose();
            SchedulerAccess::Wake(*root);  // may destroy the awaiter; the caller's lock keeps us alive
        }
        void OnEnd() {
            if (gone || value || ended) return;
            ended = true;
            if (!waiting) return;
            waiting = false;
            subscription.Dispose();
            SchedulerAccess::Stop(*root);
        }
    };

    Rx::Observable<T> _source;
    std::shared_ptr<Slot> _slot;
};

}  // namespace detail

// Ends in the first later frame by which the frames' Time::DeltaTime() (scaled game time) add up to
// `seconds`. At 1/60 s frames, Delay(1) ends on the 60th frame after the call; Delay(0) on the next.
inline detail::FrameWait Delay(double seconds) {
    return {detail::WaitKind::Delay, seconds};
}
// The same on real time (Time::UnscaledDeltaTime()): the time scale does not change it.
inline detail::FrameWait DelayRealtime(double seconds) {
    return {detail::WaitKind::DelayRealtime, seconds};
}
// Ends in the task phase of the next frame.
inline detail::FrameWait NextFrame() {
    return {detail::WaitKind::NextFrame, 0};
}

// Goes on at once if `predicate()` is already true; otherwise checks it once per task phase, from the
// next frame on, and ends in the first in which it holds. The predicate is kept in the waiting frame.
template <class F>
detail::UntilWait<std::decay_t<F>> WaitUntil(F&& predicate) {
    static_assert(std::is_invocable_v<std::decay_t<F>&>, "WaitUntil takes a predicate without arguments");
    return detail::UntilWait<std::decay_t<F>>(std::forward<F>(predicate));
}

// The first value of `source`, delivered by the stream: the task resumes inside the publish, before
// the publisher's next subscriber hears the value. The subscription ends when the value arrives or the
// task ends. If the stream completes without a value the task ends there, as if cancelled.
template <class T>
detail::FirstValueWait<T> WaitFirst(Rx::Observable<T> source) {
    return detail::FirstValueWait<T>(std::move(source));
}
template <class T>
detail::FirstValueWait<T> WaitFirst(const Rx::Subject<T>& subject) {
    return detail::FirstValueWait<T>(subject.AsObservable());
}

}  // namespace Engine::Tasks
