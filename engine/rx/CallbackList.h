// CallbackList: per-frame callbacks that may be added or removed while the list is being run.
// Not ordered by priority: callbacks run in the order they were added. One added while the list
// runs first runs on the next Run(); one removed while it runs is not called again. Adding
// allocates (once, for the callback); running does not. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Subscription.h"

namespace Engine::Rx {

class CallbackList {
public:
    CallbackList() : _state(std::make_shared<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    [[nodiscard]] Subscription Add(std::function<void()> callback) {
        State& s = *_state;
        const std::uint64_t id = s.nextId++;
        (s.running ? s.pending : s.entries).push_back(Entry{id, std::move(callback), true});
        return Subscription([weak = std::weak_ptr<State>(_state), id] {
            if (auto state = weak.lock()) Remove(*state, id);
        });
    }

    void Run() {
        std::shared_ptr<State> keep = _state;
        State& s = *keep;
        s.running = true;
        for (std::size_t i = 0; i < s.entries.size(); ++i)
            if (s.entries[i].alive) s.entries[i].callback();
        s.running = false;
        if (s.hasDead) {
            std::erase_if(s.entries, [](const Entry& e) { return !e.alive; });
            s.hasDead = false;
        }
        for (auto& e : s.pending)
            if (e.alive) s.entries.push_back(std::move(e));
        s.pending.clear();
    }

    std::size_t Count() const { return _state->entries.size() + _state->pending.size(); }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void()> callback;
        bool alive;
    };
    struct State {
        std::vector<Entry> entries;
        std::vector<Entry> pending;
        std::uint64_t nextId = 1;
        bool running = false;
        bool hasDead = false;
    };
    static void Remove(State& s, std::uint64_t id) {
        for (auto* list : {&s.entries, &s.pending}) {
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

    std::shared_ptr<State> _state;
};

}  // namespace Engine::Rx
