// Subject<T>: a stream its owner publishes on; everyone else subscribes.
// Not buffered or threaded: OnNext has reached every subscriber, in subscription order, when it
// returns. A subscriber added during a publish does not hear that publish; one removed during it is
// not called afterwards. Subscriptions outliving the subject are harmless. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/SlotList.h"
#include "engine/rx/Subscription.h"

namespace Engine::Rx {

template <class T>
class Subject {
public:
    Subject() : _state(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() = default;

    void OnNext(const T& value) {
        if (_state->completed) return;
        std::shared_ptr<State> keep = _state;  // a subscriber may destroy the subject
        keep->observers.Walk([&value](typename SlotList<Observer<T>>::Id, Observer<T>& o) { o.onNext(value); });
    }
    void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }

    // Ends the stream: every subscriber hears OnCompleted once, later subscribers at once.
    void OnCompleted() {
        if (_state->completed) return;
        std::shared_ptr<State> keep = _state;
        keep->completed = true;
        keep->observers.Drain([](Observer<T>& o) { o.Complete(); });
    }

    // The stream of this subject, for those who may only listen. It outlives the subject safely:
    // subscribing after the subject is gone completes at once.
    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<State>(_state)](Observer<T> observer) {
            if (auto state = weak.lock()) return Add(state, std::move(observer));
            observer.Complete();
            return Subscription();
        });
    }
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::forward<F>(onNext), std::move(onCompleted));
    }
    [[nodiscard]] Subscription Subscribe(Observer<T> observer) const { return Add(_state, std::move(observer)); }

    bool HasObservers() const { return !_state->observers.Empty(); }
    bool IsCompleted() const { return _state->completed; }

private:
    struct State {
        SlotList<Observer<T>> observers;
        bool completed = false;
    };

    static Subscription Add(const std::shared_ptr<State>& state, Observer<T> observer) {
        if (state->completed) {
            observer.Complete();
            return {};
        }
        const auto id = state->observers.Add(std::move(observer));
        return Subscription([weak = std::weak_ptr<State>(state), id] {
            if (auto locked = weak.lock()) locked->observers.Remove(id);
        });
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine::Rx
