// ObjectPool<T>: a pool of scene components (and their objects) that are made ahead of time and
// reused, so that a running level activates and deactivates them instead of creating and
// destroying. Not the owner of the instances (the scene is): it keeps handles, so an instance
// destroyed from outside simply drops out. The pool itself is owned by whoever made it (usually a
// component, as a member); a preload in progress must not outlive it, so bind it to that owner.
// Main thread only.
//
// Idle instances wait in a first-in first-out queue. Rent takes the oldest idle one (or makes a new
// one when none is idle) and then runs OnBeforeRent; Return runs OnBeforeReturn and queues it.
// PreloadAsync fills the queue ahead of time; Clear destroys every idle instance.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

namespace Zumbra::Game {

template <class T>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    // Idle instances waiting in the queue (those destroyed from outside are dropped when reached).
    int Count() const { return static_cast<int>(_count); }

    // The oldest idle instance, or a new one when none is idle; OnBeforeRent has run on it.
    T& Rent() {
        T* instance = nullptr;
        while (!instance && _count > 0)
            instance = PopFront().Get();
        if (!instance) instance = &CreateInstance();
        OnBeforeRent(*instance);
        return *instance;
    }

    // Runs OnBeforeReturn and queues `instance` behind the other idle ones. Returning an instance
    // that is already idle is a programming error.
    void Return(T& instance) {
        OnBeforeReturn(instance);
        PushBack(&instance);
    }

    // Makes instances, each returned at once, until `count` are idle: at most `perFrame` in one
    // frame, waiting for the next frame after each batch; then signals once and completes. Cold:
    // the work starts on subscribing (the first batch at once) and stops when the subscription is
    // disposed, so keep it with the pool's owner.
    Engine::Rx::Observable<Engine::Rx::Unit> PreloadAsync(int count, int perFrame) {
        assert(perFrame > 0 && "a preload makes at least one instance a frame");
        return Engine::Rx::Observable<Engine::Rx::Unit>(
            [this, count, perFrame](Engine::Rx::Observer<Engine::Rx::Unit> down) {
                auto stop = std::make_shared<Engine::CancellationTokenSource>();
                Engine::Tasks::Start(stop->Token(), Preload(this, count, perFrame, std::move(down)));
                return Engine::Rx::Subscription([stop] { stop->Cancel(); });
            });
    }

    // Destroys every idle instance and empties the queue; rented ones are left alone.
    void Clear() {
        while (_count > 0)
            if (T* instance = PopFront().Get()) OnClear(*instance);
    }

protected:
    // Makes one new instance (in whatever state the pool's owner wants idle ones kept).
    virtual T& CreateInstance() = 0;
    virtual void OnBeforeRent(T& instance) { instance.GetGameObject().SetActive(true); }
    virtual void OnBeforeReturn(T& instance) { instance.GetGameObject().SetActive(false); }
    virtual void OnClear(T& instance) { Engine::Destroy(instance.GetGameObject()); }

private:
    static Engine::Tasks::Task<> Preload(ObjectPool* pool, int count, int perFrame,
                                         Engine::Rx::Observer<Engine::Rx::Unit> down) {
        while (pool->Count() < count) {
            for (int made = 0; made < perFrame && pool->Count() < count; ++made)
                pool->Return(pool->CreateInstance());
            co_await Engine::Tasks::NextFrame();
        }
        down.onNext(Engine::Rx::Unit{});
        down.Complete();
    }

    // The queue is a ring over a vector that grows only when a new instance would not fit, so
    // renting and returning the instances already made never allocates.
    void PushBack(T* instance) {
        if (_count == _ring.size()) Grow();
        _ring[(_head + _count) % _ring.size()] = Engine::Handle<T>(instance);
        ++_count;
    }
    Engine::Handle<T> PopFront() {
        Engine::Handle<T> front = std::move(_ring[_head]);
        _ring[_head] = Engine::Handle<T>();
        _head = (_head + 1) % _ring.size();
        --_count;
        return front;
    }
    void Grow() {
        std::vector<Engine::Handle<T>> bigger(_ring.empty() ? 16 : _ring.size() * 2);
        for (std::size_t i = 0; i < _count; ++i)
            bigger[i] = std::move(_ring[(_head + i) % _ring.size()]);
        _ring = std::move(bigger);
        _head = 0;
    }

    std::vector<Engine::Handle<T>> _ring;
    std::size_t _head = 0;   // index of the oldest idle instance
    std::size_t _count = 0;  // idle instances queued
};

}  // namespace Zumbra::Game
