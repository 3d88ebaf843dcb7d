// SlotList<T>: the list under every subscriber list of the engine (subjects, per-frame callbacks,
// timers): entries keep their order, and the list may be added to or removed from while it is walked.
// An entry added during a walk joins when the outermost walk ends, so the walk does not see it; one
// removed during a walk is marked and never reached again, and swept when the walk ends. Walking
// allocates nothing. Not thread-safe; main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::Rx {

template <class T>
class SlotList {
public:
    using Id = std::uint64_t;

    Id Add(T value) {
        const Id id = _nextId++;
        (_walking ? _pending : _slots).push_back(Slot{id, std::move(value), true});
        return id;
    }

    // Entries stay in id order, so an entry is found by halving. Outside a walk its value goes at
    // once, and its place is swept with others later: a scene that ends its subscriptions one by
    // one does not shift the list each time.
    void Remove(Id id) {
        for (auto* list : {&_slots, &_pending}) {
            const auto at = std::lower_bound(list->begin(), list->end(), id,
                                             [](const Slot& s, Id wanted) { return s.id < wanted; });
            if (at == list->end() || at->id != id) continue;
            if (!at->alive) return;
            at->alive = false;
            if (_walking) {
                _hasDead = true;
            } else {
                { T gone = std::move(at->value); }
                if (++_swept * 2 > _slots.size()) Sweep();
            }
            return;
        }
    }

    // Calls visit(id, value) for every live entry, in order. `visit` may add, remove (itself
    // included) and walk again; the value it was given stays valid until it returns.
    template <class Visit>
    void Walk(Visit&& visit) {
        ++_walking;
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].alive) visit(_slots[i].id, _slots[i].value);
        if (--_walking == 0) Settle();
    }

    // Removes every entry, calling take(value) on each live one (used to complete all subscribers).
    template <class Take>
    void Drain(Take&& take) {
        ++_walking;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (!_slots[i].alive) continue;
            _slots[i].alive = false;
            _hasDead = true;
            take(_slots[i].value);
        }
        _pending.clear();
        if (--_walking == 0) Settle();
    }

    // Whether the entry is still there (not removed).
    bool Contains(Id id) const {
        for (const auto* list : {&_slots, &_pending})
            for (const Slot& s : *list)
                if (s.id == id) return s.alive;
        return false;
    }

    bool Empty() const {
        for (const Slot& s : _slots)
            if (s.alive) return false;
        for (const Slot& s : _pending)
            if (s.alive) return false;
        return true;
    }
    std::size_t Count() const { return _slots.size() + _pending.size() - _swept; }

private:
    struct Slot {
        Id id;
        T value;
        bool alive;
    };

    void Sweep() {
        std::erase_if(_slots, [](const Slot& s) { return !s.alive; });
        _hasDead = false;
        _swept = 0;
    }

    void Settle() {
        if (_hasDead || _swept > 0) Sweep();
        for (Slot& s : _pending)
            if (s.alive) _slots.push_back(std::move(s));
        _pending.clear();
    }

    std::vector<Slot> _slots;
    std::vector<Slot> _pending;  // added during a walk
    Id _nextId = 1;
    int _walking = 0;
    bool _hasDead = false;    // entries removed during a walk
    std::size_t _swept = 0;  // entries removed outside a walk, their values gone, awaiting a sweep
};

}  // namespace Engine::Rx
