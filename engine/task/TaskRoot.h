// TaskRoot: the scheduler's record of one started task: its root coroutine frame, what ends it and
// what it waits on. Not for game code: Task, TaskHandle and the awaitables reach it through the
// scheduler. Owned jointly by the scheduler (while the frame lives) and by the task's handles (so that
// a handle outlives its task safely). Main thread only.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/scene/Object.h"

namespace Engine {
class Component;
}

namespace Engine::Tasks {

class TaskScheduler;

namespace detail {

enum class WaitKind : std::uint8_t {
    None,
    Delay,          // seconds of game time, summed frame by frame
    DelayRealtime,  // seconds of real (unscaled) time, summed frame by frame
    NextFrame,
    Until,   // a predicate, checked once a frame
    Stream,  // the first value of a stream; resumed by the stream, not by Tick
};

inline constexpr std::size_t NoIndex = std::numeric_limits<std::size_t>::max();

struct TaskRoot {
    TaskScheduler* scheduler = nullptr;   // null once the task has ended
    std::coroutine_handle<> frame;        // the started coroutine; null once destroyed
    std::coroutine_handle<> resumePoint;  // the innermost frame of the chain, suspended on a wait
    CancellationToken token;              // the owner's life, or the caller's token
    Handle<Component> owner;              // routines only: they also end when this is inactive
    bool routine = false;
    bool cancelRequested = false;  // Cancel() on a handle, or the awaited stream ended
    bool done = false;             // the frame has been destroyed (finished or ended)
    bool busy = false;             // code of this task is on the stack: it cannot be destroyed now

    // The current wait; meaningful while entryIndex != NoIndex.
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;      // the frame in which the wait began: it does not count
    double waited = 0;               // seconds summed so far (delays)
    double seconds = 0;              // seconds to wait (delays)
    bool (*check)(void*) = nullptr;  // predicate (Until), called with context
    void* context = nullptr;         // the awaiter, which lives in the suspended frame

    std::size_t entryIndex = NoIndex;  // position in the scheduler's wait list
    std::size_t rootIndex = NoIndex;   // position in the scheduler's list of live tasks
    const bool* ownerKey = nullptr;    // the owner's life flag, while the task is bound to an owner
    std::size_t ownerIndex = NoIndex;  // position in that owner's list of tasks
};

// True when the task must end at its next suspension point: cancelled through its handle, its token
// cancelled, or (routines) its owner destroyed or not active in the hierarchy.
bool IsStopping(const TaskRoot& root);

}  // namespace detail
}  // namespace Engine::Tasks
