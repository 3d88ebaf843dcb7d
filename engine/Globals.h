// Globals: every piece of state that lives for a whole run and is not a scene object (a static
// manager's fields, a service's flags, an engine subsystem made on first use). Each type gets one
// object, made on first use with its default constructor, and found again through a slot number
// the type draws once per process: finding it is an index into a table, with no allocation after
// the first use. The Runtime owns one Globals; its objects die with the Runtime, after the scenes,
// in the reverse order of their making, so a new Runtime starts from fresh state without any list
// of what to reset.
// Not for scene objects (they belong to their scene), nor for constants. Main thread only.
//
// The key is the type, so each user keeps a type of its own (a State struct), never a shared one
// such as a container. A type whose constructor is private lets Globals make it by declaring
// `friend class Engine::Globals;`.
//
// A static class keeps its static API and holds its fields in a private struct:
//   struct State { int coins = 0; };
//   static State& S() { return Engine::Globals::Of<State>(); }
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Globals {
public:
    Globals() = default;
    ~Globals() { Clear(); }
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    // The current Runtime's object of type T, made now if this is its first use.
    template <class T>
    static T& Of();
    // The current Runtime's object of type T, or null when none was made (or no Runtime exists).
    template <class T>
    static T* Find();

    template <class T>
    T& Get() {
        if (T* found = Peek<T>()) return *found;
        return Make<T>();
    }
    template <class T>
    T* Peek() const {
        const std::size_t slot = SlotOf<T>();
        return slot < _bySlot.size() ? static_cast<T*>(_bySlot[slot]) : nullptr;
    }

    // Destroys every object, the last made first. Objects made while this runs (by a destructor)
    // are destroyed too.
    void Clear() {
        while (!_made.empty()) {
            std::unique_ptr<Entry> last = std::move(_made.back());
            _made.pop_back();
            _bySlot[last->slot] = nullptr;
            last.reset();
        }
    }

private:
    struct Entry {
        explicit Entry(std::size_t s) : slot(s) {}
        virtual ~Entry() = default;
        std::size_t slot;
    };
    template <class T>
    struct Holder final : Entry {
        explicit Holder(std::size_t s) : Entry(s) {}
        T value{};
    };

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    static Globals& Current();
    static Globals* CurrentOrNull();

    template <class T>
    T& Make() {
        const std::size_t slot = SlotOf<T>();
        // T is listed once built: what its constructor made is listed before it, and outlives it.
        auto holder = std::make_unique<Holder<T>>(slot);
        T& value = holder->value;
        if (_bySlot.size() <= slot) _bySlot.resize(slot + 1, nullptr);
        assert(!_bySlot[slot] && "a global made twice");
        _bySlot[slot] = &value;
        _made.push_back(std::move(holder));
        return value;
    }

    std::vector<void*> _bySlot;                  // by slot: the object, or null
    std::vector<std::unique_ptr<Entry>> _made;  // in the order of making
};

template <class T>
T& Globals::Of() {
    return Current().Get<T>();
}

template <class T>
T* Globals::Find() {
    Globals* globals = CurrentOrNull();
    return globals ? globals->Peek<T>() : nullptr;
}

}  // namespace Engine
