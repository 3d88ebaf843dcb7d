// Task<T>: a coroutine of the game that can wait (co_await Delay(1), NextFrame(), ...) and can
// co_return a value to the task that awaits it (co_await Child()), to any depth. Not started by
// itself: a Task runs only when it is started (Tasks::Start, bound to an owner or a token) or awaited
// by a running task. The Task object owns its coroutine frame until then; destroying it destroys
// the frame. Main thread only.
#pragma once

#include <cassert>
#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/task/TaskRoot.h"

namespace Engine::Tasks {

template <class T>
class Task;

namespace detail {

// Marks what a task may co_await: another Task and the waits of Waits.h. Anything else would suspend
// the task where the scheduler cannot see it, so it does not compile.
struct AwaitableTag {};

// Logs the exception being handled through spdlog and terminates: an exception escaping a task is a
// programmer's mistake, and it must not unwind through the frame loop.
[[noreturn]] void TerminateOnException() noexcept;

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // Hands control back to the awaiting task, or to the scheduler for a started task.
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
        std::coroutine_handle<> parent = self.promise().continuation;
        return parent ? parent : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

struct PromiseBase {
    TaskRoot* root = nullptr;              // the started task this frame runs in; set before it first runs
    std::coroutine_handle<> continuation;  // the awaiting task, or none for a started task

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() const noexcept { TerminateOnException(); }

    template <class A>
    A&& await_transform(A&& awaitable) const noexcept {
        static_assert(std::is_base_of_v<AwaitableTag, std::remove_cvref_t<A>>,
                      "a Task may only co_await another Task or a wait from engine/task/Waits.h");
        return std::forward<A>(awaitable);
    }
};

template <class T>
struct ResultSlot {
    std::optional<T> value;
    template <class U = T>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T Take() { return std::move(*value); }
};
template <>
struct ResultSlot<void> {
    void return_void() const noexcept {}
    void Take() const noexcept {}
};

template <class P>
TaskRoot& RootOf(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<PromiseBase, P>, "only a Task can wait here");
    TaskRoot* root = h.promise().root;
    assert(root && "a Task runs only when started (Tasks::Start) or awaited by a running task");
    return *root;
}

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task : public detail::AwaitableTag {
    static_assert(!std::is_reference_v<T>, "a Task returns values, not references");

public:
    struct promise_type : detail::PromiseBase, detail::ResultSlot<T> {
        Task get_return_object() noexcept {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
    };

    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (_handle) _handle.destroy();
    }

    // Awaiting runs the child in the awaiting task (same owner, same cancellation) and gives its value.
    auto operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    friend class TaskScheduler;

    struct Awaiter {
        std::coroutine_handle<promise_type> child;

        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            detail::TaskRoot& root = detail::RootOf(parent);
            assert(child && !child.done() && "a Task is awaited once");
            // A cancelled task stops here: the scheduler destroys it when control comes back.
            if (detail::IsStopping(root)) return std::noop_coroutine();
            child.promise().root = &root;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() { return child.promise().Take(); }
    };

    explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> Release() {
        assert(_handle && "this Task was already started or moved from");
        return std::exchange(_handle, {});
    }

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace Engine::Tasks
