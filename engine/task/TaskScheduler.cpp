// TaskScheduler: starting, resuming and ending tasks; the wait list and its walk in the task phase.
#include "engine/task/TaskScheduler.h"

#include <spdlog/spdlog.h>

#include <cassert>
#include <exception>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine::Tasks {

namespace {
// Sums of 1/60 s are not exact; a delay this close to its end ends now rather than a frame late.
constexpr double DelayTolerance = 1e-6;
}  // namespace

namespace detail {

// Cancellation by flag or token stops every kind of task. The owner is looked at only for a
// routine, where a handle that no longer resolves counts the same as an inactive object.
bool IsStopping(const TaskRoot& root) {
    if (root.cancelRequested || root.token.IsCancellationRequested()) return true;
    if (!root.routine) return false;
    const Component* owner = root.owner.Get();
    return !owner || !owner->GetGameObject().ActiveInHierarchy();
}

// Call it only from inside a catch handler: the bare throw rethrows the exception being handled to
// learn its type, and with none in flight it would terminate before anything is logged.
void TerminateOnException() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::critical("Tasks: an exception escaped a task: {}", e.what());
    } catch (...) {
        spdlog::critical("Tasks: an exception of unknown type escaped a task");
    }
    // std::terminate does not unwind or run static destructors, so a buffered log line would be
    // lost without this flush.
    spdlog::default_logger()->flush();
    std::terminate();
}

}  // namespace detail

// A waiting task is destroyed before this returns; a running one only gets its flag set. Once a
// task has ended its scheduler is null, and only the flag changes.
void TaskHandle::Cancel() {
    if (!_root) return;
    if (_root->scheduler)
        _root->scheduler->Stop(*_root);
    else
        _root->cancelRequested = true;
}

// Reads true as soon as cancellation is requested, even while the task still runs on to its next
// co_await. An empty handle also reads done.
bool TaskHandle::IsDone() const {
    return !_root || _root->done || _root->cancelRequested || _root->token.IsCancellationRequested();
}

TaskScheduler& TaskScheduler::Current() {
    return Runtime::Current().Tasks();
}

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() {
    Close();
}

void TaskScheduler::Close() {
    assert(!_ticking && "the task scheduler closed from inside a task");
    // Set before the loop so that Launch refuses tasks started by dying frames; otherwise the list
    // could keep refilling.
    _closing = true;
    // A frame's destructors may end other tasks (or try to start new ones, which do not run).
    while (!_roots.empty()) {
        // The last entry is read afresh on each pass, because one Retire can remove several roots.
        std::shared_ptr<detail::TaskRoot> root = _roots.back();
        assert(!root->busy);
        Retire(*root);
    }
}

TaskHandle TaskScheduler::StartWithToken(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                                         const CancellationToken& token) {
    auto root = std::make_shared<detail::TaskRoot>();
    root->token = token;
    return Launch(frame, promise, std::move(root), nullptr, nullptr);
}

TaskHandle TaskScheduler::StartOwned(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                                     Component& owner, bool routine) {
    auto root = std::make_shared<detail::TaskRoot>();
    root->token = owner.GetCancellationTokenOnDestroy();
    if (routine) {
        root->routine = true;
        root->owner = Handle<Component>(owner);
    }
    // The address of the life flag serves as the owner's key in _owned; the scheduler compares it
    // and does not read through it.
    return Launch(frame, promise, std::move(root), owner.LifeFlag().get(), &owner.Disposables());
}

TaskHandle TaskScheduler::StartOwned(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                                     GameObject& owner) {
    auto root = std::make_shared<detail::TaskRoot>();
    root->token = owner.GetCancellationTokenOnDestroy();
    return Launch(frame, promise, std::move(root), owner.LifeFlag().get(), &owner.Disposables());
}

TaskHandle TaskScheduler::Launch(std::coroutine_handle<> frame, detail::PromiseBase& promise,
                                 std::shared_ptr<detail::TaskRoot> root, const bool* ownerKey,
                                 Rx::CompositeDisposable* bag) {
    assert(frame && !frame.done());
    // Launch owns the frame from here on, so a refused task must still be destroyed. Its body
    // never runs, and the handle it returns already reads done.
    if (_closing || detail::IsStopping(*root)) {
        root->done = true;
        frame.destroy();
        return TaskHandle(std::move(root));
    }
    root->scheduler = this;
    root->frame = frame;
    root->resumePoint = frame;
    // Taken before the push_back below, so it is the index the new entry will get.
    root->rootIndex = _roots.size();
    promise.root = root.get();
    _roots.push_back(root);
    // Bound before the first run, so a task that destroys its owner in its opening step is already
    // listed under that owner.
    if (bag) Bind(*root, ownerKey, *bag);
    if (root->frame) Run(*root);  // binding to an owner whose disposables are gone ends it at once
    return TaskHandle(std::move(root));
}

void TaskScheduler::Bind(detail::TaskRoot& root, const bool* ownerKey, Rx::CompositeDisposable& bag) {
    auto [it, first] = _owned.try_emplace(ownerKey);
    root.ownerKey = ownerKey;
    // The position is stored so that Unbind can remove the task without searching the owner's
    // list.
    root.ownerIndex = it->second.size();
    it->second.push_back(&root);
    // One connection per owner, however many tasks it starts; it fires when Destroy is called.
    if (first)
        bag.Add(Rx::Subscription([anchor = std::weak_ptr<TaskScheduler*>(_anchor), ownerKey] {
            if (auto scheduler = anchor.lock()) (*scheduler)->OwnerGone(ownerKey);
        }));
}

// Leaves the owner's entry in place even when its list becomes empty. The owner's bag still holds
// the one subscription, and erasing the entry would make the next Bind add a second.
void TaskScheduler::Unbind(detail::TaskRoot& root) {
    if (!root.ownerKey) return;
    auto it = _owned.find(root.ownerKey);
    assert(it != _owned.end());
    std::vector<detail::TaskRoot*>& tasks = it->second;
    const std::size_t at = root.ownerIndex;
    // The last task fills the gap: removing A from [A, B, C] gives [C, B], and C's index becomes
    // 0. The last task itself needs no move.
    if (at + 1 != tasks.size()) {
        tasks[at] = tasks.back();
        tasks[at]->ownerIndex = at;
    }
    tasks.pop_back();
    root.ownerKey = nullptr;
    root.ownerIndex = detail::NoIndex;
}

void TaskScheduler::OwnerGone(const bool* ownerKey) {
    // One task at a time, looking the owner up afresh: a dying task's destructors may end others.
    for (;;) {
        auto it = _owned.find(ownerKey);
        if (it == _owned.end()) return;
        if (it->second.empty()) {
            _owned.erase(it);
            return;
        }
        detail::TaskRoot& root = *it->second.back();
        // Must come before Stop: a running task is not retired there, so it would stay at the back
        // of the list and this loop would never end.
        Unbind(root);
        Stop(root);  // a running task (it destroyed its own owner) ends at its next co_await
    }
}

void TaskScheduler::Run(detail::TaskRoot& root) {
    assert(!root.busy && root.frame);
    // The old wait is cleared before resuming, because BeginWait asserts that the task has no
    // entry when it waits again.
    EndWait(root);
    std::shared_ptr<detail::TaskRoot> keep = _roots[root.rootIndex];
    // While busy is set, Stop only raises the flag and Wake returns at once, so the frame is not
    // destroyed under its own running code.
    root.busy = true;
    root.resumePoint.resume();
    root.busy = false;
    if (root.frame.done() || detail::IsStopping(root)) {
        Retire(root);
    } else {
        assert(root.entryIndex != detail::NoIndex &&
               "a suspended task must be waiting on a wait of engine/task");
    }
}

void TaskScheduler::Retire(detail::TaskRoot& root) {
    if (!root.frame) return;
    assert(!root.busy);
    EndWait(root);
    // Taking the frame out first makes a nested Retire of the same task, reached from its
    // destructors, return at once.
    std::coroutine_handle<> frame = std::exchange(root.frame, {});
    root.resumePoint = {};
    root.done = true;
    root.scheduler = nullptr;
    Unbind(root);
    // Forget it before its destructors run: they may start, cancel or end other tasks.
    const std::size_t at = root.rootIndex;
    // Keeps the record alive to the end of this function, since the list may have held the last
    // reference to it.
    std::shared_ptr<detail::TaskRoot> keep = std::move(_roots[at]);
    if (at + 1 != _roots.size()) {
        _roots[at] = std::move(_roots.back());
        _roots[at]->rootIndex = at;
    }
    _roots.pop_back();
    root.rootIndex = detail::NoIndex;
    // Destroys the whole chain: each awaited child Task is a local of its parent's frame.
    frame.destroy();
}

void TaskScheduler::Stop(detail::TaskRoot& root) {
    root.cancelRequested = true;
    if (root.frame && !root.busy) Retire(root);
}

// Runs the task inside the caller's own call. A task that is running, ended or not waiting is left
// alone.
void TaskScheduler::Wake(detail::TaskRoot& root) {
    if (!root.frame || root.busy || root.entryIndex == detail::NoIndex) return;
    if (detail::IsStopping(root)) {
        Retire(root);
        return;
    }
    Run(root);
}

// `at` may be the frame of a nested awaited task. Only resumePoint moves to it; root.frame stays
// the outermost frame, the one Retire destroys.
void TaskScheduler::BeginWait(detail::TaskRoot& root, std::coroutine_handle<> at, detail::WaitKind kind,
                              double seconds, bool (*check)(void*), void* context) {
    assert(root.busy && root.entryIndex == detail::NoIndex);
    root.resumePoint = at;
    root.wait = kind;
    root.waitFrame = Time::FrameCount();
    root.waited = 0;
    root.seconds = seconds;
    root.check = check;
    root.context = context;
    root.entryIndex = _waits.size();
    _waits.push_back(&root);
    ++_waiting;
}

void TaskScheduler::EndWait(detail::TaskRoot& root) {
    if (root.entryIndex == detail::NoIndex) return;
    // The slot is nulled, not erased, so the other tasks' entryIndex values and a walk in progress
    // stay valid.
    _waits[root.entryIndex] = nullptr;
    root.entryIndex = detail::NoIndex;
    root.wait = detail::WaitKind::None;
    --_waiting;
    ++_deadWaits;
}

void TaskScheduler::Tick() {
    assert(!_ticking && "TaskScheduler::Tick is not re-entrant");
    _ticking = true;
    const std::int64_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double real = Time::UnscaledDeltaTime();
    // Waits begun during this walk are appended past `count`: they are first looked at next frame.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read from the vector each time: a task resumed earlier in this walk may have nulled this
        // slot or made the vector reallocate.
        detail::TaskRoot* root = _waits[i];
        if (!root) continue;
        if (detail::IsStopping(*root)) {
            Retire(*root);
            continue;
        }
        // A wait begun earlier in this same frame is skipped: begun in frame 10, it first counts
        // in frame 11.
        if (root->waitFrame >= frame) continue;
        bool due = false;
        switch (root->wait) {
            case detail::WaitKind::Delay:
                root->waited += scaled;
                // With Delay(0.05) and frames of 0.02 s the sums are 0.02, 0.04 and 0.06, so it
                // ends in the third frame. The surplus is not carried into the next wait.
                due = root->waited + DelayTolerance >= root->seconds;
                break;
            case detail::WaitKind::DelayRealtime:
                root->waited += real;
                due = root->waited + DelayTolerance >= root->seconds;
                break;
            case detail::WaitKind::NextFrame:
                due = true;
                break;
            case detail::WaitKind::Until:
                root->busy = true;  // the predicate is the task's code: it may cancel or destroy
                due = root->check(root->context);
                root->busy = false;
                // A Stop made by the predicate could only set the flag while busy, so it is acted
                // on here, before `due` could resume the task.
                if (detail::IsStopping(*root)) {
                    Retire(*root);
                    continue;
                }
                break;
            // Nothing is timed here: a stream wait is in the list so that the stop check above
            // reaches it.
            case detail::WaitKind::Stream:
            case detail::WaitKind::None:
                break;
        }
        if (due) Run(*root);
    }
    _ticking = false;
    CompactWaits();
}

// Keeps the waiting order. [A, null, B] becomes [A, B] with B's entryIndex now 1; `kept` never
// passes the read position, so writing in place is sound.
void TaskScheduler::CompactWaits() {
    if (_deadWaits == 0) return;
    std::size_t kept = 0;
    for (detail::TaskRoot* root : _waits) {
        if (!root) continue;
        root->entryIndex = kept;
        _waits[kept++] = root;
    }
    _waits.resize(kept);
    _deadWaits = 0;
}

}  // namespace Engine::Tasks
