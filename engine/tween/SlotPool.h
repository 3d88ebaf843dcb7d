// SlotPool: fixed slots for the tween manager, reached by index, that never move once made, so a
// reference to a slot stays valid while callbacks create more tweens and the pool grows.
// Not a general container: it knows nothing of generations or of what a slot holds. Owned by
// TweenManager; main thread only.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Tweens {

template <class Slot>
class SlotPool {
public:
    int Capacity() const { return static_cast<int>(_slots.size()); }
    bool Full() const { return _free.empty(); }

    // Adds slots up to `capacity` in one block; slots made before stay where they are.
    void Grow(int capacity) {
        const int added = capacity - Capacity();
        if (added <= 0) return;
        auto block = std::make_unique<Slot[]>(static_cast<std::size_t>(added));
        const auto first = static_cast<std::uint32_t>(_slots.size());
        _slots.reserve(static_cast<std::size_t>(capacity));
        _free.reserve(static_cast<std::size_t>(capacity));
        for (int i = 0; i < added; ++i)
            _slots.push_back(&block[static_cast<std::size_t>(i)]);
        // Lowest index on top: the first slots are handed out first.
        for (int i = added - 1; i >= 0; --i)
            _free.push_back(first + static_cast<std::uint32_t>(i));
        _blocks.push_back(std::move(block));
    }

    // The most recently released slot (or the next new one). The pool must not be full.
    std::uint32_t Acquire() {
        assert(!_free.empty());
        const std::uint32_t index = _free.back();
        _free.pop_back();
        return index;
    }
    // Never allocates: the free list holds room for every slot.
    void Release(std::uint32_t index) { _free.push_back(index); }

    Slot& operator[](std::uint32_t index) { return *_slots[index]; }
    const Slot& operator[](std::uint32_t index) const { return *_slots[index]; }

private:
    std::vector<std::unique_ptr<Slot[]>> _blocks;
    std::vector<Slot*> _slots;
    std::vector<std::uint32_t> _free;
};

}  // namespace Engine::Tweens
