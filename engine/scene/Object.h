// Object: what game objects and components share: a life that ends with Destroy, seen through handles.
// Not an owner: the scene owns objects, objects own components. Handle<T> and CancellationToken read
// a shared flag, so they tell that their target is gone without ever touching freed memory; the
// flag is made when the first of them is, so objects nobody refers to allocate none.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>

#include "engine/scene/SceneMemory.h"

namespace Engine {

// Reads true once its source is cancelled, or its object destroyed. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<const bool> alive) : _alive(std::move(alive)) {}
    bool IsCancellationRequested() const { return _alive && !*_alive; }
    bool CanBeCancelled() const { return _alive != nullptr; }

private:
    std::shared_ptr<const bool> _alive;
};

// Owns a cancellation flag; Cancel() is for good.
class CancellationTokenSource {
public:
    CancellationTokenSource() : _alive(std::make_shared<bool>(true)) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    void Cancel() { *_alive = false; }
    bool IsCancellationRequested() const { return !*_alive; }
    CancellationToken Token() const { return CancellationToken(_alive); }
    const std::shared_ptr<bool>& Flag() const { return _alive; }

private:
    std::shared_ptr<bool> _alive;
};

class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) : Object() {}  // a copy is a new object with a life of its own
    Object& operator=(const Object&) { return *this; }

    // Objects and components come from the scene's own free lists (see SceneMemory); a deleting
    // destructor passes the size of the most derived type.
    static void* operator new(std::size_t size) { return SceneMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SceneMemory::Release(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
        (void)size;
        ::operator delete(block, align);
    }

    // True from the moment Destroy is called on this object (or an ancestor).
    bool IsDestroyed() const { return _destroyed; }
    // Cancelled when this object is destroyed: hand it to tasks and timers that this object owns.
    CancellationToken GetCancellationTokenOnDestroy() const { return CancellationToken(LifeFlag()); }
    // The flag that handles and tokens read: true while the object lives. Made on the first ask
    // (most parts of a model are never handed out), and the same flag from then on.
    const std::shared_ptr<bool>& LifeFlag() const {
        if (!_life) _life = std::make_shared<bool>(!_destroyed);
        return _life;
    }

protected:
    Object() = default;
    void MarkDestroyed() {
        _destroyed = true;
        if (_life) *_life = false;
    }

private:
    mutable std::shared_ptr<bool> _life;
    bool _destroyed = false;
};

// A non-owning reference that reads as empty once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _ptr(target), _alive(target ? target->LifeFlag() : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : _ptr(other.GetUnchecked()), _alive(other.LifeFlag()) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const { return _alive && *_alive ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "handle to a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

    T* GetUnchecked() const { return _ptr; }
    const std::shared_ptr<const bool>& LifeFlag() const { return _alive; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<const bool> _alive;
};

}  // namespace Engine
