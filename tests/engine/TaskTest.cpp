// Tests of the coroutine tasks (engine/task): starting, the waits, nesting, cancellation by owners,
// handles and deactivation, stream waits, and tasks that start or cancel others. Not a test of the
// streams themselves (RxTest) or of the frame loop's other phases.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Watch.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

using namespace Engine;
using Engine::Tasks::Task;
using Engine::Tasks::TaskHandle;

namespace {

using Log = std::vector<std::string>;
using Frames = std::vector<std::int64_t>;

// Counts how many times a task's local was destroyed: proof that its frame is gone.
struct Probe {
    // Points into the test's own variables, so the counter has to outlive the task. Tests whose
    // tasks may still be waiting at the end declare it before the Runtime.
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

// An empty component, used where a test needs an owner that is a component and not the object
// itself.
class Marker : public Component {};

// Runs `action` once, in its first Update (phase 3 of a frame).
class RunInUpdate : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The exchange empties `action` before calling it, so later Updates find nothing to run,
        // even if the action itself leads back here.
        if (auto f = std::exchange(action, nullptr)) f();
    }
};

// The tutorial: a task bound to an object, running at once, then waiting frame by frame.
Task<> Blink(Frames& frames) {
    frames.push_back(Time::FrameCount());  // runs inside Start
    co_await Tasks::NextFrame();
    frames.push_back(Time::FrameCount());
    // Begun in frame 1, so its 30 frames are 2 to 31, and the last entry is 31, not 30.
    co_await Tasks::Delay(0.5);  // 30 frames of 1/60 s
    frames.push_back(Time::FrameCount());
}

TEST(Task, RunsAtOnceThenResumesInLaterFrames) {
    Runtime rt;
    GameObject& lamp = GameObject::Create("lamp");
    Frames frames;
    TaskHandle blink = Tasks::Start(lamp, Blink(frames));
    EXPECT_EQ(frames, Frames{0});
    EXPECT_EQ(rt.Tasks().Count(), 1u);
    EXPECT_FALSE(blink.IsDone());

    // Frame 1 ends the first wait and begins the delay. Frames 2 to 30 make up only 29 of its 30
    // frames, so the third entry is still missing here.
    rt.RunFrames(30);
    EXPECT_EQ(frames, (Frames{0, 1}));
    rt.RunFrames(1);
    EXPECT_EQ(frames, (Frames{0, 1, 31}));
    EXPECT_TRUE(blink.IsDone());
    EXPECT_EQ(rt.Tasks().Count(), 0u);
    // A handle that was never given a task counts as done, so callers need no separate check for
    // an empty one.
    EXPECT_TRUE(TaskHandle().IsDone());
}

// ---------------------------------------------------------------------------------------------
// Delays

Task<> DelayThenRecord(bool realtime, double seconds, std::int64_t& endedAt) {
    if (realtime)
        co_await Tasks::DelayRealtime(seconds);
    else
        co_await Tasks::Delay(seconds);
    // `endedAt` is a reference kept in the coroutine's frame, so the caller's variable must live
    // as long as the task can still resume.
    endedAt = Time::FrameCount();
}

struct DelayCase {
    const char* name;
    float timeScale;
    bool realtime;
    double seconds;
    std::int64_t frames;  // frames after the starting one, at 1/60 s each
};

TEST(Task, DelaysCountFramesFromTheNextOne) {
    const DelayCase cases[] = {
        {"one second of game time", 1.0f, false, 1.0, 60},
        {"half speed doubles it", 0.5f, false, 1.0, 120},
        {"double speed halves it", 2.0f, false, 1.0, 30},
        {"zero waits for the next frame", 1.0f, false, 0.0, 1},
        {"less than a frame is one frame", 1.0f, false, 0.001, 1},
        {"real time ignores the scale", 0.5f, true, 1.0, 60},
        {"real time runs while game time stands still", 0.0f, true, 0.25, 15},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        Time::SetTimeScale(c.timeScale);
        // Starting in frame 5 keeps the expected end apart from the plain frame count: the half
        // speed case must end in frame 5 + 120 = 125.
        rt.RunFrames(5);
        std::int64_t endedAt = -1;
        Tasks::Start(CancellationToken(), DelayThenRecord(c.realtime, c.seconds, endedAt));
        // Stops one frame short of the expected end. For the cases of one frame this runs no frame
        // at all, and so checks that a zero or tiny delay does not end inside Start.
        rt.RunFrames(static_cast<int>(c.frames) - 1);
        EXPECT_EQ(endedAt, -1);
        rt.RunFrames(1);
        EXPECT_EQ(endedAt, 5 + c.frames);
    }
}

// The delay adds up scaled time frame by frame and does not fix its end when it begins. The game
// delay gets 0.5 s from frames 1 to 30, nothing from frames 31 to 130, and its other 0.5 s from
// frames 131 to 160. The real one is done in frame 60.
TEST(Task, DelaySumsEachFramesScaledTime) {
    Runtime rt;
    std::int64_t game = -1, real = -1;
    Tasks::Start(CancellationToken(), DelayThenRecord(false, 1.0, game));
    Tasks::Start(CancellationToken(), DelayThenRecord(true, 1.0, real));
    rt.RunFrames(30);  // half a second at full speed
    Time::SetTimeScale(0);
    rt.RunFrames(100);  // game time stands still
    EXPECT_EQ(real, 60);
    EXPECT_EQ(game, -1);
    Time::SetTimeScale(1);
    // Reaches frame 159, with 59 of the 60 counted frames gone by. One frame less or more would
    // show an error in the sum.
    rt.RunFrames(29);
    EXPECT_EQ(game, -1);
    rt.RunFrames(1);
    EXPECT_EQ(game, 160);
}

Task<> NextFrameThenRecord(std::int64_t& at) {
    co_await Tasks::NextFrame();
    at = Time::FrameCount();
}

// The waits begin in Update, before the task phase of the same frame. If that phase counted them,
// both would end in frame 1 with almost no time gone by; they must end in frame 2.
TEST(Task, WaitsBegunInUpdateDoNotCountThatFrame) {
    Runtime rt;
    GameObject& host = GameObject::Create("host");
    std::int64_t nextFrame = -1, oneFrameDelay = -1;
    // The lambda captures the test's locals by reference, which holds because it runs in the first
    // RunFrames below, while they are in scope.
    host.AddComponent<RunInUpdate>().action = [&] {
        Tasks::Start(host, NextFrameThenRecord(nextFrame));
        Tasks::Start(host, DelayThenRecord(false, 1.0 / 60.0, oneFrameDelay));
    };
    rt.RunFrames(1);  // Update of frame 1 starts them; frame 1's task phase follows
    EXPECT_EQ(nextFrame, -1);
    EXPECT_EQ(oneFrameDelay, -1);
    rt.RunFrames(1);
    EXPECT_EQ(nextFrame, 2);
    EXPECT_EQ(oneFrameDelay, 2);
}

// ---------------------------------------------------------------------------------------------
// WaitUntil

Task<> UntilFlag(const bool& flag, int& checks, bool& passed) {
    // The predicate refers to the coroutine's parameters, which stay in its frame during the wait.
    // `flag` is itself a reference, so the test can change the outcome from outside between
    // frames.
    co_await Tasks::WaitUntil([&] {
        ++checks;
        return flag;
    });
    passed = true;
}

TEST(Task, WaitUntilGoesOnAtOnceWhenAlreadyTrue) {
    Runtime rt;
    bool flag = true, passed = false;
    int checks = 0;
    // With the condition already true the task never suspends. It runs to its end inside Start,
    // which is why the count is 0 without a single frame.
    Tasks::Start(CancellationToken(), UntilFlag(flag, checks, passed));
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

TEST(Task, WaitUntilChecksOncePerFrameUntilTrue) {
    Runtime rt;
    bool flag = false, passed = false;
    int checks = 0;
    Tasks::Start(CancellationToken(), UntilFlag(flag, checks, passed));
    rt.RunFrames(3);
    EXPECT_FALSE(passed);
    EXPECT_EQ(checks, 4);  // once on starting, then once per frame
    flag = true;
    rt.RunFrames(1);
    EXPECT_TRUE(passed);
    EXPECT_EQ(checks, 5);
    // Further frames must not call the predicate again: once the wait is over, what it captured
    // may be gone.
    rt.RunFrames(3);
    EXPECT_EQ(checks, 5);
}

// ---------------------------------------------------------------------------------------------
// Nesting

Task<int> Doubled(int x) {
    // Suspends once, so whoever awaits it goes on one frame later. `PlusOneAtOnce` never suspends
    // and lets its caller go on in the same frame.
    co_await Tasks::NextFrame();
    co_return 2 * x;
}
Task<int> PlusOneAtOnce(int x) {
    co_return x + 1;
}
Task<std::unique_ptr<int>> Boxed(int x) {
    co_await Tasks::Delay(0);
    // The result can be moved but not copied, so this compiles only if the await hands the value
    // over by moving it.
    co_return std::make_unique<int>(x);
}
// Each level awaits the next, and only the innermost one really waits. On the way back every level
// adds 1, so Depth(2) is 1 + (1 + 0) = 2. The whole chain unwinds within one resumption.
Task<int> Depth(int n) {
    if (n == 0) {
        co_await Tasks::NextFrame();
        co_return 0;
    }
    co_return 1 + co_await Depth(n - 1);
}

// Takes three frames. Frame 1 gives 2 * 3 = 6 and, with no further wait, 6 + 1 = 7. Frame 2 gives
// the boxed 6 + 10 = 16, and frame 3 gives 500 from the recursion.
Task<> Nested(std::vector<int>& got) {
    const int a = co_await Doubled(3);
    got.push_back(a);
    got.push_back(co_await PlusOneAtOnce(a));
    std::unique_ptr<int> b = co_await Boxed(a + 10);
    got.push_back(*b);
    got.push_back(co_await Depth(500));
}

TEST(Task, AwaitedTasksReturnValuesAtAnyDepth) {
    Runtime rt;
    std::vector<int> got;
    TaskHandle h = Tasks::Start(CancellationToken(), Nested(got));
    EXPECT_TRUE(got.empty());
    rt.RunFrames(1);
    EXPECT_EQ(got, (std::vector<int>{6, 7}));
    rt.RunFrames(1);
    EXPECT_EQ(got, (std::vector<int>{6, 7, 16}));
    EXPECT_EQ(rt.Tasks().Count(), 1u);  // a chain of 500 awaited tasks is one waiting task
    rt.RunFrames(1);
    EXPECT_EQ(got, (std::vector<int>{6, 7, 16, 500}));
    EXPECT_TRUE(h.IsDone());
}

// ---------------------------------------------------------------------------------------------
// Owners and cancellation

Task<> Guarded(int& steps, int& destroyed) {
    Probe probe{&destroyed};
    ++steps;
    // A delay of 100 seconds is 6000 frames, far more than the tests run. A second step could only
    // come from a task resumed by mistake.
    co_await Tasks::Delay(100);
    ++steps;
}

// Two nested coroutine frames with a Probe each: `destroyed` reaches 2 only if the inner and the
// outer frame are both gone. `steps` would be 3 if everything ran to its end, and stays 1 when the
// chain is stopped in its delay.
Task<> GuardedChild(int& steps, int& destroyed) {
    Probe probe{&destroyed};
    co_await Guarded(steps, destroyed);
    ++steps;
}

struct OwnerCase {
    const char* name;
    // Starts the task bound to an owner made on or under `root`, which the test destroys.
    std::function<TaskHandle(GameObject& root, Task<> task)> start;
};

TEST(Task, DestroyingTheOwnerDestroysTheTaskAtOnce) {
    const OwnerCase cases[] = {
        {"the object", [](GameObject& root, Task<> t) { return Tasks::Start(root, std::move(t)); }},
        {"a component of it",
         [](GameObject& root, Task<> t) { return Tasks::Start(root.AddComponent<Marker>(), std::move(t)); }},
        {"a component of a child",
         [](GameObject& root, Task<> t) {
             // The child hangs under `root`, so destroying `root` has to reach a task whose owner
             // is one level further down.
             Marker& m = GameObject::Create("child", &root.GetTransform()).AddComponent<Marker>();
             return Tasks::Start(m, std::move(t));
         }},
        {"a routine of a component",
         [](GameObject& root, Task<> t) {
             return Tasks::StartRoutine(root.AddComponent<Marker>(), std::move(t));
         }},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        GameObject& root = GameObject::Create("root");
        int steps = 0, destroyed = 0;
        TaskHandle h = c.start(root, GuardedChild(steps, destroyed));
        rt.RunFrames(2);
        // No frame runs between this call and the checks, so the handle, both Probes and the count
        // must be right as soon as Destroy returns.
        Destroy(root);
        EXPECT_TRUE(h.IsDone());
        EXPECT_EQ(destroyed, 2);  // both frames of the chain, inside Destroy
        EXPECT_EQ(rt.Tasks().Count(), 0u);
        rt.RunFrames(200);
        EXPECT_EQ(steps, 1);
    }
}

// Cancelling the source differs from cancelling a handle: the handle reports done at once, but the
// locals may live on until the next task phase. Code that relies on their destructors must allow
// for that gap.
TEST(Task, ACancelledTokenEndsTheTaskByTheNextTaskPhase) {
    Runtime rt;
    CancellationTokenSource source;
    int steps = 0, destroyed = 0;
    TaskHandle h = Tasks::Start(source.Token(), GuardedChild(steps, destroyed));
    rt.RunFrames(2);
    source.Cancel();
    EXPECT_TRUE(h.IsDone());  // it will run no further code
    rt.RunFrames(1);          // and the scheduler's sweep destroys it, though its delay is far off
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

// A component with a member coroutine whose local touches the component as it goes.
class Door : public Component {
public:
    int closed = 0;
    int* closedTotal = nullptr;
    Task<> Open() {
        struct Closer {
            Door* door;
            // Adds the door's own running count, not just 1. A first closing adds 1 and a second
            // would add 2, so a door closed twice shows up in the total. The destructor reads the
            // component through `door`, which must therefore still exist when the task's frame is
            // destroyed.
            ~Closer() { *door->closedTotal += ++door->closed; }
        } closer{this};
        co_await Tasks::Delay(10);
    }
};

class DestroyInLateUpdate : public Component {
public:
    GameObject* target = nullptr;
    void LateUpdate() override {
        // Clears `target` before destroying it, so that the next LateUpdate does not touch an
        // object that has been freed by then.
        if (target) Destroy(*std::exchange(target, nullptr));
    }
};

TEST(Task, ADyingTasksLocalsMayStillTouchItsOwner) {
    // Declared outside the block because the second door adds to it while the Runtime is being
    // destroyed.
    int closedTotal = 0;
    {
        Runtime rt;
        // Destroyed after the task phase: the object is freed at the end of this very frame.
        GameObject& first = GameObject::Create("first");
        Door& firstDoor = first.AddComponent<Door>();
        firstDoor.closedTotal = &closedTotal;
        Tasks::Start(firstDoor, firstDoor.Open());
        GameObject::Create("killer").AddComponent<DestroyInLateUpdate>().target = &first;
        // Still open when the runtime goes: the scene is unloaded before the tasks.
        GameObject& second = GameObject::Create("second");
        Door& secondDoor = second.AddComponent<Door>();
        secondDoor.closedTotal = &closedTotal;
        Tasks::Start(secondDoor, secondDoor.Open());
        rt.RunFrames(3);
        // Only the first door has closed: its object was destroyed in frame 1, while the second
        // still waits in its delay of 10 seconds.
        EXPECT_EQ(closedTotal, 1);
    }
    // One closing from each door, 1 + 1. Unloading the scene ended the second task while its
    // component could still be used.
    EXPECT_EQ(closedTotal, 2);
}

Task<> DestroyOnNextFrame(GameObject& victim, Log& log) {
    co_await Tasks::NextFrame();
    log.push_back("destroy");
    Destroy(victim);
}
Task<> LogOnNextFrame(Log& log, int& destroyed) {
    Probe probe{&destroyed};
    co_await Tasks::NextFrame();
    log.push_back("resumed");
}

// Both tasks are due in frame 1, and the killer's goes first because it began waiting first. The
// victim's must be dropped although its own wait has ended too.
TEST(Task, AnOwnerDestroyedByAnEarlierTaskIsNotResumedThatFrame) {
    Runtime rt;
    GameObject& killer = GameObject::Create("killer");
    GameObject& victim = GameObject::Create("victim");
    Log log;
    int destroyed = 0;
    Tasks::Start(killer, DestroyOnNextFrame(victim, log));
    Tasks::Start(victim, LogOnNextFrame(log, destroyed));
    rt.RunFrames(1);
    EXPECT_EQ(log, Log{"destroy"});
    EXPECT_EQ(destroyed, 1);
}

TEST(Task, StartingWithAGoneOwnerDoesNotRun) {
    Runtime rt;
    GameObject& owner = GameObject::Create("owner");
    Destroy(owner);
    int steps = 0, destroyed = 0;
    // `owner` can still be passed here because a destroyed object is freed only at the end of a
    // frame, and no frame has run. The coroutine object is made, but its body does not begin, so
    // `steps` stays 0.
    TaskHandle h = Tasks::Start(owner, Guarded(steps, destroyed));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

// The kinds of await a cancelled task may meet: one that suspends, one that would normally go on
// without suspending, and one that would run another task's code at once.
enum class Then { Frame, TrueCondition, ChildTask };

Task<> LogStart(Log& log) {
    log.push_back("child ran");
    co_return;
}

Task<> DestroyOwnerThenAwait(GameObject& self, Then then, Log& log) {
    co_await Tasks::NextFrame();
    // The task destroys its own owner while it is running, so its frame cannot be freed here. It
    // must be stopped at the next await instead.
    Destroy(self);
    log.push_back("before");  // the current stretch of code runs to its end
    switch (then) {
        case Then::Frame:
            co_await Tasks::NextFrame();
            break;
        case Then::TrueCondition:
            // `UntilFlag` shows that a true condition normally passes without a pause. For a
            // cancelled task even this await has to be the end.
            co_await Tasks::WaitUntil([] { return true; });
            break;
        case Then::ChildTask:
            // The child must not begin either: "child ran" would appear in the log if the await
            // started it before looking at the cancellation.
            co_await LogStart(log);
            break;
    }
    log.push_back("after");
}

TEST(Task, ACancelledTaskStopsAtAnyAwait) {
    for (Then then : {Then::Frame, Then::TrueCondition, Then::ChildTask}) {
        SCOPED_TRACE(static_cast<int>(then));
        Runtime rt;
        GameObject& self = GameObject::Create("self");
        Log log;
        Tasks::Start(self, DestroyOwnerThenAwait(self, then, log));
        rt.RunFrames(3);
        EXPECT_EQ(log, Log{"before"});
        EXPECT_EQ(rt.Tasks().Count(), 0u);
    }
}

Task<> UntilItDestroysItsOwner(GameObject& self, Log& log, int& destroyed) {
    Probe probe{&destroyed};
    co_await Tasks::WaitUntil([&] {
        // Says false in the check on starting and in frame 1, so that the owner is destroyed
        // during a check by the scheduler in frame 2 and not inside Start.
        if (Time::FrameCount() < 2) return false;
        Destroy(self);  // inside the scheduler's check: the task cannot be destroyed yet
        // True would normally resume the task right away. The scheduler has to look at the
        // cancellation again after calling the predicate, or "after" would be logged.
        return true;
    });
    log.push_back("after");
}

TEST(Task, APredicateThatEndsItsTaskDoesNotResumeIt) {
    Runtime rt;
    GameObject& self = GameObject::Create("self");
    Log log;
    int destroyed = 0;
    TaskHandle h = Tasks::Start(self, UntilItDestroysItsOwner(self, log, destroyed));
    rt.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Routines: they also end when their object is deactivated

Task<> Pulse(int& beats, int& destroyed) {
    Probe probe{&destroyed};
    // Has no end of its own, so whether `beats` still grows tells if the task is alive, and
    // `destroyed` changes only when something else ends it.
    for (;;) {
        co_await Tasks::NextFrame();
        ++beats;
    }
}

struct RoutineCase {
    const char* name;
    std::function<void(GameObject& parent, GameObject& child, Component& owner)> change;
    bool routineEnds;
};

TEST(Task, RoutinesEndWhenTheirObjectIsDeactivated) {
    const RoutineCase cases[] = {
        {"object deactivated", [](GameObject&, GameObject& child, Component&) { child.SetActive(false); },
         true},
        {"parent deactivated", [](GameObject& parent, GameObject&, Component&) { parent.SetActive(false); },
         true},
        {"component disabled only", [](GameObject&, GameObject&, Component& c) { c.SetEnabled(false); },
         false},
    };
    for (const RoutineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Before the Runtime: the tasks still alive when it goes count into them.
        int routineBeats = 0, routineGone = 0, taskBeats = 0, taskGone = 0;
        Runtime rt;
        GameObject& parent = GameObject::Create("parent");
        GameObject& child = GameObject::Create("child", &parent.GetTransform());
        Marker& owner = child.AddComponent<Marker>();
        TaskHandle routine = Tasks::StartRoutine(owner, Pulse(routineBeats, routineGone));
        // A plain task with the same owner and the same body serves as the comparison: whatever
        // stops only the routine must come from how it was started.
        Tasks::Start(owner, Pulse(taskBeats, taskGone));
        rt.RunFrames(3);
        c.change(parent, child, owner);
        rt.RunFrames(1);
        EXPECT_EQ(routineGone, c.routineEnds ? 1 : 0);
        EXPECT_EQ(routine.IsDone(), c.routineEnds);
        // Three beats before the change. A routine that ended stays at 3, while one that goes on
        // gets its fourth in the frame just run.
        EXPECT_EQ(routineBeats, c.routineEnds ? 3 : 4);
        EXPECT_EQ(taskBeats, 4);  // a plain task of the same owner goes on
        // Activating again does not bring a routine back.
        parent.SetActive(true);
        child.SetActive(true);
        owner.SetEnabled(true);
        rt.RunFrames(2);
        // Two more frames take a living routine from 4 to 6. One that ended stays at 3 although
        // its object and component are active and enabled again.
        EXPECT_EQ(routineBeats, c.routineEnds ? 3 : 6);
        EXPECT_EQ(taskBeats, 6);
    }
}

TEST(Task, ARoutineOnAnInactiveObjectDoesNotRun) {
    Runtime rt;
    GameObject& hidden = GameObject::Create("hidden");
    Marker& owner = hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    int beats = 0, gone = 0;
    TaskHandle h = Tasks::StartRoutine(owner, Pulse(beats, gone));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(gone, 0);  // its body never began
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

// ---------------------------------------------------------------------------------------------
// WaitFirst

Task<> FirstThenNextFrame(Rx::Observable<int> source, std::vector<int>& got, int& destroyed) {
    Probe probe{&destroyed};
    // Subscribes when the await is reached. The value is stored as soon as it arrives, and the -1
    // below marks that the task also got past an ordinary wait afterwards.
    got.push_back(co_await Tasks::WaitFirst(std::move(source)));
    co_await Tasks::NextFrame();
    got.push_back(-1);
}

TEST(Task, WaitFirstResumesInsideThePublishWithTheFirstValue) {
    Runtime rt;
    Rx::Subject<int> subject;
    std::vector<int> got;
    int destroyed = 0;
    Tasks::Start(CancellationToken(), FirstThenNextFrame(subject.AsObservable(), got, destroyed));
    // The subscription is made inside Start, so a value published before the first frame would not
    // be missed.
    EXPECT_TRUE(subject.HasObservers());
    rt.RunFrames(2);
    EXPECT_TRUE(got.empty());
    // The task runs on inside this call, up to its next await. The publisher must expect the
    // task's code to run before OnNext returns.
    subject.OnNext(7);
    EXPECT_EQ(got, std::vector<int>{7});
    EXPECT_FALSE(subject.HasObservers());
    // The wait took one value and unsubscribed, so 8 reaches nobody. The task is now waiting for a
    // frame and adds only its -1.
    subject.OnNext(8);
    rt.RunFrames(1);
    EXPECT_EQ(got, (std::vector<int>{7, -1}));
}

TEST(Task, WaitFirstThroughOperators) {
    std::vector<int> got;
    int destroyed = 0;  // before the Runtime: a task it ends counts into it
    Runtime rt;
    Rx::Subject<int> subject;
    // First() completes right after its value, when the task has already moved past the wait.
    auto odd =
        subject.AsObservable().Where([](int v) { return v % 2 == 1; }).Select([](int v) { return v * 10; });
    Tasks::Start(CancellationToken(), FirstThenNextFrame(odd.First(), got, destroyed));
    subject.OnNext(2);
    EXPECT_TRUE(got.empty());
    // 2 is even and was dropped by Where. 3 passes, Select makes it 30, and that is what the task
    // receives.
    subject.OnNext(3);
    EXPECT_EQ(got, std::vector<int>{30});
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Task, WaitFirstTakesAValueGivenWhileSubscribing) {
    std::vector<int> got;
    int destroyed = 0;  // before the Runtime: a task it ends counts into it
    int level = 4;
    Runtime rt;
    GameObject& host = GameObject::Create("host");
    Tasks::Start(
        host, FirstThenNextFrame(Rx::ObserveEveryValueChanged(host, [&] { return level; }), got, destroyed));
    // The stream gives its current value on being subscribed to, so the wait is over before Start
    // returns and before any frame has run.
    EXPECT_EQ(got, std::vector<int>{4});
    EXPECT_EQ(rt.Scheduler().WatcherCount(), 0u);  // the watcher was left at once
}

TEST(Task, AStreamEndingWithoutAValueEndsTheTask) {
    for (bool completedBefore : {false, true}) {
        SCOPED_TRACE(completedBefore ? "completed before the wait" : "completed during the wait");
        Runtime rt;
        Rx::Subject<int> subject;
        if (completedBefore) subject.OnCompleted();
        std::vector<int> got;
        int destroyed = 0;
        TaskHandle h =
            Tasks::Start(CancellationToken(), FirstThenNextFrame(subject.AsObservable(), got, destroyed));
        subject.OnCompleted();
        EXPECT_TRUE(h.IsDone());
        // The task is destroyed at its wait and not resumed with some default value: its Probe has
        // counted once, while `got` has neither a value nor the -1.
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(got.empty());
        EXPECT_EQ(rt.Tasks().Count(), 0u);
    }
}

struct StreamCancelCase {
    const char* name;
    std::function<void(GameObject& owner, TaskHandle& h, Runtime& rt)> cancel;
};

TEST(Task, CancellingDuringWaitFirstEndsTheSubscription) {
    const StreamCancelCase cases[] = {
        {"handle cancelled", [](GameObject&, TaskHandle& h, Runtime&) { h.Cancel(); }},
        {"owner destroyed, then a task phase",
         [](GameObject& o, TaskHandle&, Runtime& rt) {
             Destroy(o);
             rt.RunFrames(1);
         }},
        {"owner destroyed, then a value before the task phase",
         [](GameObject& o, TaskHandle&, Runtime&) { Destroy(o); }},
    };
    // In the last case no frame runs between Destroy and the value, so the task must be kept from
    // seeing it without the help of a task phase.
    for (const StreamCancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        Rx::Subject<int> subject;
        GameObject& owner = GameObject::Create("owner");
        std::vector<int> got;
        int destroyed = 0;
        TaskHandle h = Tasks::Start(owner, FirstThenNextFrame(subject.AsObservable(), got, destroyed));
        rt.RunFrames(1);
        c.cancel(owner, h, rt);
        subject.OnNext(1);  // checked before this resumption: the task must not see it
        EXPECT_TRUE(got.empty());
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(subject.HasObservers());
        EXPECT_TRUE(h.IsDone());
    }
}

// ---------------------------------------------------------------------------------------------
// Order, and tasks that start or cancel tasks

Task<> LogAfterDelay(Log& log, std::string name, double seconds, bool frameFirst) {
    // Puts off the start of the delay by one frame, so that the order of starting and the order of
    // beginning to wait can differ.
    if (frameFirst) co_await Tasks::NextFrame();
    co_await Tasks::Delay(seconds);
    log.push_back(name + "@" + std::to_string(Time::FrameCount()));
}
Task<> LogEachFrame(Log& log) {
    for (;;) {
        co_await Tasks::NextFrame();
        log.push_back("tick@" + std::to_string(Time::FrameCount()));
    }
}

TEST(Task, DueTasksResumeInTheOrderTheyBeganWaiting) {
    Runtime rt;
    Log log;
    // Both are due in frame 3; "late" was started first but began its delay a frame later.
    Tasks::Start(CancellationToken(), LogAfterDelay(log, "late", 2.0 / 60.0, true));
    // Began its delay in frame 0 and is due after 3 frames. "late" began in frame 1 and is due
    // after 2. In frame 3 the order is therefore "early", "late", then the ticking task, whose
    // current wait began only in frame 2.
    Tasks::Start(CancellationToken(), LogAfterDelay(log, "early", 3.0 / 60.0, false));
    Tasks::Start(CancellationToken(), LogEachFrame(log));
    rt.RunFrames(3);
    // The every-frame task waits again inside each Tick and is resumed once per frame only.
    EXPECT_EQ(log, (Log{"tick@1", "tick@2", "early@3", "late@3", "tick@3"}));
}

// State shared by the tasks below, which keep a reference to it. It must stay in place until they
// have all ended.
struct Crew {
    TaskHandle victim;
    TaskHandle quitter;
    Log log;
};

Task<> Victim(Crew& crew) {
    co_await Tasks::NextFrame();
    crew.log.push_back("victim ran");
}
Task<> Recruit(Crew& crew) {
    crew.log.push_back("recruit started");
    co_await Tasks::NextFrame();
    crew.log.push_back("recruit resumed");
}
Task<> Boss(Crew& crew) {
    co_await Tasks::NextFrame();
    crew.log.push_back("boss");
    // The victim is due in this same task phase but comes after the boss. Cancelling it now must
    // keep it from running, so "victim ran" never appears.
    crew.victim.Cancel();
    // The recruit runs up to its first await inside this call, so its first entry comes before
    // "boss goes on". Its wait begins in this frame and must not end in it.
    Tasks::Start(CancellationToken(), Recruit(crew));
    crew.log.push_back("boss goes on");
    co_await Tasks::NextFrame();
    crew.log.push_back("boss done");
}
Task<> Quitter(Crew& crew) {
    co_await Tasks::NextFrame();
    // Cancelling itself marks the handle done at once, but the running code goes on to the next
    // await and ends there. The entry below is logged, "quitter resumed" is not.
    crew.quitter.Cancel();
    crew.log.push_back(crew.quitter.IsDone() ? "quitter cancelled" : "quitter not cancelled");
    co_await Tasks::NextFrame();
    crew.log.push_back("quitter resumed");
}

TEST(Task, TasksStartAndCancelTasksDuringTheTaskPhase) {
    Runtime rt;
    Crew crew;
    // The boss is started before `crew.victim` is set. This works because it waits for a frame
    // before using the handle; the same goes for the quitter and its own handle.
    Tasks::Start(CancellationToken(), Boss(crew));
    crew.victim = Tasks::Start(CancellationToken(), Victim(crew));
    crew.quitter = Tasks::Start(CancellationToken(), Quitter(crew));
    rt.RunFrames(1);
    EXPECT_EQ(crew.log, (Log{"boss", "recruit started", "boss goes on", "quitter cancelled"}));
    EXPECT_TRUE(crew.victim.IsDone());
    EXPECT_EQ(rt.Tasks().Count(), 2u);  // the boss and the recruit
    rt.RunFrames(2);
    // The recruit began waiting inside the boss's run, before the boss waited again: it goes first.
    EXPECT_EQ(crew.log, (Log{"boss", "recruit started", "boss goes on", "quitter cancelled",
                             "recruit resumed", "boss done"}));
    EXPECT_EQ(rt.Tasks().Count(), 0u);
}

TEST(Task, CancelDestroysAWaitingTaskAtOnce) {
    Runtime rt;
    int steps = 0, destroyed = 0;
    TaskHandle h = Tasks::Start(CancellationToken(), GuardedChild(steps, destroyed));
    // The task is waiting, not running, so its frames can be destroyed inside this call, with no
    // task phase needed.
    h.Cancel();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(rt.Tasks().Count(), 0u);
    // Cancelling a task that is already gone does nothing, so a handle may be kept and cancelled
    // again.
    h.Cancel();
    rt.RunFrames(1);
    EXPECT_EQ(steps, 1);
}

// ---------------------------------------------------------------------------------------------
// Shutdown and programmer errors

// A local that starts a task from its destructor, as careless cleanup code might.
struct StartsOnDestroy {
    std::int64_t* at;
    ~StartsOnDestroy() { Tasks::Start(CancellationToken(), NextFrameThenRecord(*at)); }
};

Task<> HoldsEverything(const Rx::Subject<int>& early, const Rx::Subject<int>& late, int& destroyed,
                       std::int64_t& startedAt) {
    Probe probe{&destroyed};
    // Locals are destroyed in reverse order, so this one tries to start its task first and the
    // Probe counts after it. The count shows that destruction went on past the attempted start.
    StartsOnDestroy careless{&startedAt};
    // Neither subject ever publishes, so the task stays at this wait and does not subscribe to
    // `late`.
    co_await Tasks::WaitFirst(early);
    co_await Tasks::WaitFirst(late);
}

TEST(Task, DestroyingTheRuntimeDestroysWaitingTasks) {
    Rx::Subject<int> outlives;
    int destroyed = 0;
    std::int64_t startedAt = -1;
    {
        Runtime rt;
        // Declared after the Runtime and so destroyed before it. A task waiting on this subject is
        // destroyed when its stream is already gone.
        Rx::Subject<int> diesFirst;
        GameObject& owner = GameObject::Create("owner");
        int steps = 0;
        Tasks::Start(owner, GuardedChild(steps, destroyed));
        Tasks::Start(CancellationToken(), HoldsEverything(outlives, diesFirst, destroyed, startedAt));
        // The same task with the subjects swapped: the one above waits on the subject that
        // outlives the Runtime, this one on the subject that goes first.
        Tasks::Start(CancellationToken(), HoldsEverything(diesFirst, outlives, destroyed, startedAt));
        rt.RunFrames(2);
        EXPECT_EQ(rt.Tasks().Count(), 3u);
    }
    // Two Probes from the guarded chain and one from each of the other two tasks: 2 + 1 + 1 = 4.
    EXPECT_EQ(destroyed, 4);
    // The tasks started from destructors during shutdown never got to record a frame.
    EXPECT_EQ(startedAt, -1);
    // Destroying the task also ended its subscription. Otherwise the subject would still hold an
    // observer belonging to a frame that no longer exists.
    EXPECT_FALSE(outlives.HasObservers());
}

Task<> Throws() {
    // Waits first so that the exception escapes while the scheduler resumes the task, and not
    // inside Start.
    co_await Tasks::NextFrame();
    throw std::runtime_error("boom");
}

TEST(TaskDeathTest, AnExceptionEscapingATaskTerminates) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so its end does not take the test program with it.
    // The Runtime is made inside for that reason.
    EXPECT_DEATH(
        {
            Runtime rt;
            Tasks::Start(CancellationToken(), Throws());
            rt.RunFrames(1);
        },
        "");
}

}  // namespace
