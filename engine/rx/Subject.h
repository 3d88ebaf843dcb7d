// Subject<T>: a stream its owner publishes on; everyone else subscribes.
// Not buffered or threaded: OnNext has reached every subscriber, in subscription order, when it
// returns. A subscriber added during a publish does not hear that publish; one removed during it is
// not called afterwards. Subscriptions outliving the subject are harmless. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"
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
        State& s = *keep;
        ++s.publishing;
        for (std::size_t i = 0; i < s.slots.size(); ++i) {
            Slot& slot = s.slots[i];
            if (slot.alive) slot.observer.onNext(value);
        }
        EndPublish(s);
    }
    void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }

    // Ends the stream: every subscriber hears OnCompleted once, later subscribers at once.
    void OnCompleted() {
        if (_state->completed) return;
        std::shared_ptr<State> keep = _state;
        State& s = *keep;
        s.completed = true;
        ++s.publishing;
        for (std::size_t i = 0; i < s.slots.size(); ++i) {
            Slot& slot = s.slots[i];
            if (!slot.alive) continue;
            slot.alive = false;
            slot.observer.Complete();
        }
        s.pending.clear();
        EndPublish(s);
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

    bool HasObservers() const {
        for (const Slot& s : _state->slots)
            if (s.alive) return true;
        return !_state->pending.empty();
    }
    bool IsCompleted() const { return _state->completed; }

private:
    struct Slot {
        std::uint64_t id;
        Observer<T> observer;
        bool alive;
    };
    struct State {
        std::vector<Slot> slots;
        std::vector<Slot> pending;  // subscribed during a publish; joins when it ends
        std::uint64_t nextId = 1;
        int publishing = 0;
        bool hasDead = false;
        bool completed = false;
    };

    static Subscription Add(const std::shared_ptr<State>& state, Observer<T> observer) {
        State& s = *state;
        if (s.completed) {
            observer.Complete();
            return {};
        }
        const std::uint64_t id = s.nextId++;
        // Slots are not added while a publish walks them; the walk's references stay valid.
        (s.publishing ? s.pending : s.slots).push_back(Slot{id, std::move(observer), true});
        return Subscription([weak = std::weak_ptr<State>(state), id] {
            if (auto locked = weak.lock()) Remove(*locked, id);
        });
    }
    static void Remove(State& s, std::uint64_t id) {
        for (auto* list : {&s.slots, &s.pending}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                Slot& slot = (*list)[i];
                if (slot.id != id) continue;
                if (s.publishing) {
                    slot.alive = false;  // swept when the publish ends
                    s.hasDead = true;
                } else {
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    static void EndPublish(State& s) {
        if (--s.publishing > 0) return;
        if (s.hasDead) {
            std::erase_if(s.slots, [](const Slot& slot) { return !slot.alive; });
            s.hasDead = false;
        }
        if (!s.pending.empty()) {
            for (auto& slot : s.pending)
                if (slot.alive) s.slots.push_back(std::move(slot));
            s.pending.clear();
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine::Rx
