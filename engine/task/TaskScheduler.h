// TaskScheduler: starts coroutine tasks and resumes the waiting ones, once per frame in the task
// phase (phase 5: after the value watchers, before real-time timers and tweens). Not a thread pool
// and not a timer service for plain callbacks (see rx/FrameScheduler). Runtime owns the only one
// (Runtime::Tasks()); its destructor destroys every task still waiting. Main thread only.
//
// How tasks run:
//   - Start runs a task at once, synchronously, up to its first suspension point.
//   - A wait begun in frame F counts from frame F+1: Delay sums each later frame's Time::DeltaTime()
//     and ends in the first frame whose sum reaches the delay (within 1e-6 s); DelayRealtime sums
//     Time::UnscaledDeltaTime(); NextFrame ends in the next task phase; WaitUntil checks its
//     predicate once a task phase. WaitFirst is resumed by its stream, at once, inside the publish.
//   - Due tasks resume in the order they began waiting; a task that waits again during Tick is not
//     resumed again in that Tick. Tasks may start, cancel and end one another at any time.
//   - A task ends when its owner is destroyed, its token cancelled or its handle cancelled, and a
//     routine also when its owner's object is not active in the hierarchy. It is then destroyed at
//     its suspension point and runs no further code. A task bound to a Component or GameObject is
//     destroyed inside Destroy(owner), while the owner's memory is still there; other endings are
//     found before every resumption (by Tick or by a stream), at every co_await, and by a sweep of
//     all waiting tasks in each task phase. A task that is running when it is ended (it destroyed its
//     own owner) runs on to its next co_await and is destroyed there.
//   - An exception escaping a task is logged through spdlog and terminates the program.
#pragma once

#include <coroutine>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/rx/Subscription.h"
#include "engine/scene/Object.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/task/TaskRoot.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Engine::Tasks {

namespace detail {
struct SchedulerAccess;
}

class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the running Runtime; still this one while it closes (tasks started from a
    // dying task's destructors then do not run).
    static TaskScheduler& Current();
    // Ends every task; tasks started from now on do not run. The Runtime calls it before it lets
    // go of the scheduler; the destructor calls it too.
    void Close();

    // Runs `task` now, up to its first suspension point, until it finishes or `token` is cancelled.
    // A task whose token is already cancelled does not run at all; its handle reads done.
    template <class T>
    TaskHandle Start(const CancellationToken& token, Task<T> task) {
        auto h = task.Release();
        return StartWithToken(h, h.promise(), token);
    }
    // Bound to `owner`: ends when the owner (or an object above it) is destroyed, at once.
    template <class T>
    TaskHandle Start(Component& owner, Task<T> task) {
        auto h = task.Release();
        return StartOwned(h, h.promise(), owner, false);
    }
    template <class T>
    TaskHandle Start(GameObject& owner, Task<T> task) {
        auto h = task.Release();
        return StartOwned(h, h.promise(), owner);
    }
    // A per-frame routine of `owner`: ends when the component (or its object) is destroyed and also
    // when its object is not active in the hierarchy at a suspension point or a task phase; it does not
    // come back when the object is activated again. Disabling the component alone does not end it. On
    // an object that is not active in the hierarchy it does not run at all.
    template <class T>
    TaskHandle StartRoutine(Component& owner, Task<T> task) {
        auto h = task.Release();
        return StartOwned(h, h.promise(), owner, true);
    }

    // The task phase of a frame; Runtime calls it once per frame. Not re-entrant.
    void Tick();
    // Tasks waiting (each started task counts once, however deep its chain of awaited tasks).
    std::size_t Count() const { return _waiting; }

private:
    friend class TaskHandle;
    friend struct detail::SchedulerAccess;

    TaskHandle StartWithToken(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                              const CancellationToken& token);
    TaskHandle StartOwned(std::coroutine_handle<> frame, detail::PromiseBase& promise, Component& owner,
                          bool routine);
    TaskHandle StartOwned(std::coroutine_handle<> frame, detail::PromiseBase& promise, GameObject& owner);
    // Runs a task whose root record is filled in; `ownerKey` and `bag` (the owner's life flag and
    // disposables) bind it to an owner, when there is one.
    TaskHandle Launch(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                      std::shared_ptr<detail::TaskRoot> root, const bool* ownerKey,
                      Rx::CompositeDisposable* bag);
    void Bind(detail::TaskRoot& root, const bool* ownerKey, Rx::CompositeDisposable& bag);
    void Unbind(detail::TaskRoot& root);
    // Destroy was called on an owner: its waiting tasks are destroyed now.
    void OwnerGone(const bool* ownerKey);
    // Resumes the task where it waits, then ends it if it finished or must stop.
    void Run(detail::TaskRoot& root);
    // Destroys the task's frame now (it must not be running) and forgets it.
    void Retire(detail::TaskRoot& root);
    // Cancels the task: now if it is waiting, at its next suspension point if it is running.
    void Stop(detail::TaskRoot& root);
    // A stream delivered the value the task waits for.
    void Wake(detail::TaskRoot& root);
    void BeginWait(detail::TaskRoot& root, std::coroutine_handle<> at, detail::WaitKind kind, double seconds,
                   bool (*check)(void*), void* context);
    void EndWait(detail::TaskRoot& root);
    void CompactWaits();

    // Waiting tasks in the order they began waiting; entries of tasks no longer waiting are null until
    // the end of the next Tick (the list is never reordered while Tick walks it). Not owning.
    std::vector<detail::TaskRoot*> _waits;
    // Every task whose frame is alive; owning, unordered.
    std::vector<std::shared_ptr<detail::TaskRoot>> _roots;
    // The tasks of each owner that has started one, by its life flag; an entry goes with its owner.
    std::unordered_map<const bool*, std::vector<detail::TaskRoot*>> _owned;
    // What the owners' disposables hold on to: it reads null once the scheduler is gone.
    std::shared_ptr<TaskScheduler*> _anchor = std::make_shared<TaskScheduler*>(this);
    std::size_t _waiting = 0;
    std::size_t _deadWaits = 0;
    bool _ticking = false;
    bool _closing = false;  // closed or closing: tasks started now do not run
};

namespace detail {

// What the awaitables of Waits.h may ask of the scheduler of the task they suspend.
struct SchedulerAccess {
    static void BeginWait(TaskRoot& root, std::coroutine_handle<> at, WaitKind kind, double seconds = 0,
                          bool (*check)(void*) = nullptr, void* context = nullptr) {
        root.scheduler->BeginWait(root, at, kind, seconds, check, context);
    }
    static void Wake(TaskRoot& root) {
        if (root.scheduler) root.scheduler->Wake(root);
    }
    static void Stop(TaskRoot& root) {
        if (root.scheduler) root.scheduler->Stop(root);
    }
};

}  // namespace detail

// The same as the members, on the scheduler of the running Runtime.
template <class T>
TaskHandle Start(const CancellationToken& token, Task<T> task) {
    return TaskScheduler::Current().Start(token, std::move(task));
}
template <class T>
TaskHandle Start(Component& owner, Task<T> task) {
    return TaskScheduler::Current().Start(owner, std::move(task));
}
template <class T>
TaskHandle Start(GameObject& owner, Task<T> task) {
    return TaskScheduler::Current().Start(owner, std::move(task));
}
template <class T>
TaskHandle StartRoutine(Component& owner, Task<T> task) {
    return TaskScheduler::Current().StartRoutine(owner, std::move(task));
}

}  // namespace Engine::Tasks
