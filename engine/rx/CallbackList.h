// CallbackList: per-frame callbacks that may be added or removed while the list is being run.
// Not ordered by priority: callbacks run in the order they were added. One added while the list
// runs first runs on the next Run(); one removed while it runs is not called again. Adding
// allocates (once, for the callback); running does not. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/rx/SlotList.h"
#include "engine/rx/Subscription.h"

namespace Engine::Rx {

class CallbackList {
public:
    CallbackList() : _state(std::make_shared<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    [[nodiscard]] Subscription Add(std::function<void()> callback) {
        const auto id = _state->callbacks.Add(std::move(callback));
        return Subscription([weak = std::weak_ptr<State>(_state), id] {
            if (auto state = weak.lock()) state->callbacks.Remove(id);
        });
    }

    void Run() {
        std::shared_ptr<State> keep = _state;
        keep->callbacks.Walk([](SlotList<std::function<void()>>::Id, std::function<void()>& f) { f(); });
    }

    std::size_t Count() const { return _state->callbacks.Count(); }

private:
    struct State {
        SlotList<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Rx
