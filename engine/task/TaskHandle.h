// TaskHandle: what starting a task gives back: a way to cancel it and to ask whether it has ended.
// Not an owner: dropping the handle does not cancel the task (its owner or token does). A handle stays
// safe to use after its task has ended and after the scheduler is gone. Main thread only.
#pragma once

#include <memory>

#include "engine/task/TaskRoot.h"

namespace Engine::Tasks {

class TaskHandle {
public:
    TaskHandle() = default;  // refers to no task: reads as done

    // Ends the task for good. A waiting task is destroyed at once (its locals' destructors run now);
    // a task that is running (it cancelled itself, or started the code that cancels it) runs on to its
    // next co_await and is destroyed there. Safe to call twice, or on an ended task.
    void Cancel();
    // True once the task has finished, or will run no further code: cancelled through a handle, its
    // token cancelled or its owner destroyed. A routine whose object was deactivated reads done once
    // the scheduler has ended it (at its next co_await or the next task phase).
    bool IsDone() const;

private:
    friend class TaskScheduler;
    explicit TaskHandle(std::shared_ptr<detail::TaskRoot> root) : _root(std::move(root)) {}

    std::shared_ptr<detail::TaskRoot> _root;
};

}  // namespace Engine::Tasks
