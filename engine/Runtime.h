// Runtime: the engine of one run: clocks, scenes, streams, tasks, tweens, the message hub, the
// platform and the random source, and Tick(), which runs one frame in the fixed order below.
// Not a window: the runners (app/) own the platform side and call Tick once per frame. Exactly one
// Runtime exists at a time (the program makes one; each test makes its own); engine code reaches
// it through Current(). It also owns every piece of process-wide state (Globals): the engine's
// subsystems made on first use and the static managers of the game, so a new Runtime is a fresh
// world. Main thread only.
//
// A frame:
//   1. platform events (the runner, before Tick; Tick then takes the pointer state for the frame
//      and the event system turns it into UI pointer events)
//   2. fixed steps of 0.02 s of game time, as many as are due: FixedUpdate, EveryFixedUpdate,
//      then the fixed-step systems (physics steps and delivers its trigger events there)
//   3. Start for components due to start, then Update in creation order, then EveryUpdate
//   4. value watchers
//   5. coroutine tasks due this frame, then real-time timers and per-frame stream actions
//   6. tweens (each on scaled or real time, as it was set)
//   7. animators, the systems before late update, LateUpdate, then destroyed objects are
//      removed and a requested scene load happens
//   8. render (the window runner, after Tick)
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Globals.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/rx/CallbackList.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/MessageBroker.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

struct RuntimeOptions {
    std::uint64_t seed = 1;
    AppInfo app = {};  // the program's name and content folder, for the Application
};

class Runtime {
public:
    static constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;

    explicit Runtime(const RuntimeOptions& options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Runs one frame whose real duration was `unscaledSeconds`.
    void Tick(float unscaledSeconds);
    // Runs `frames` frames of `seconds` each; what tests and the headless runner use.
    void RunFrames(int frames, float seconds = HeadlessFrameSeconds);

    enum class Stage {
        FixedStep,         // after the fixed updates of each step
        BeforeLateUpdate,  // after the tweens, before LateUpdate
    };
    // Adds an engine system (physics, animation) to a stage of every frame.
    [[nodiscard]] Rx::Subscription AddSystem(Stage stage, std::function<void()> system);

    TimeState& GetTime() { return _time; }
    SceneManager& Scenes() { return *_scenes; }
    Rx::FrameScheduler& Scheduler() { return *_scheduler; }
    Rx::MessageBroker& Broker() { return *_broker; }
    Tasks::TaskScheduler& Tasks() {
        assert(_tasks && "the task scheduler is gone");
        return *_tasks;
    }
    Tweens::TweenManager& Tweens() {
        assert(_tweens && "the tween manager is gone");
        return *_tweens;
    }
    Tweens::TweenManager* FindTweens() { return _tweens.get(); }
    Application& App() { return *_app; }
    AnimationSystem& Animation() { return _animation; }
    Input& GetInput() { return _input; }
    UiRegistry& Ui() { return _ui; }
    EventSystem& Events() { return _events; }
    Random& Rng() { return _random; }
    Engine::Globals& GetGlobals() { return _globals; }

private:
    void RunFixedSteps();

    TimeState _time;
    double _fixedAccumulator = 0;
    Random _random;
    std::unique_ptr<Rx::FrameScheduler> _scheduler;
    std::unique_ptr<Rx::MessageBroker> _broker;
    std::unique_ptr<Application> _app;
    std::unique_ptr<Tweens::TweenManager> _tweens;
    std::unique_ptr<Tasks::TaskScheduler> _tasks;
    std::unique_ptr<SceneManager> _scenes;
    AnimationSystem _animation;
    Input _input;
    UiRegistry _ui;
    EventSystem _events;
    Rx::CallbackList _fixedStepSystems;
    Rx::CallbackList _beforeLateUpdateSystems;
    // Last member but emptied first by the destructor (after the scenes): its objects may hold
    // subscriptions, tasks and tweens of the members above.
    Engine::Globals _globals;
};

}  // namespace Engine
