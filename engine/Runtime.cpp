// Runtime: the frame in its fixed order.
#include "engine/Runtime.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>
#include <exception>

namespace Engine {

namespace {
Runtime* s_current = nullptr;
// Sums of 1/60 s are not exact; a step this close to due is taken now rather than a frame late.
constexpr double FixedStepTolerance = 1e-6;
}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : _random(options.seed),
      _scheduler(std::make_unique<Rx::FrameScheduler>()),
      _broker(std::make_unique<Rx::MessageBroker>()),
      _app(std::make_unique<Application>(options.app)),
      _tweens(std::make_unique<Tweens::TweenManager>()),
      _tasks(std::make_unique<Tasks::TaskScheduler>()) {
    assert(!s_current && "only one Runtime at a time");
    s_current = this;
    _scenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
    // Scene objects go first: their OnDestroy may still kill tweens or end subscriptions.
    _scenes->UnloadAll();
    // Then the run's state, the last made first, while the schedulers and the hub still run.
    _globals.Clear();
    _tasks->Close();
    _tasks.reset();
    _tweens.reset();
    _scenes.reset();
    _globals.Clear();  // anything the teardown made again
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(s_current && "no Runtime exists");
    return *s_current;
}

bool Runtime::Exists() { return s_current != nullptr; }

std::size_t Globals::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

Globals& Globals::Current() {
    if (!s_current) {
        // Not an assert: a command or tool that reaches the run's state without a Runtime is a
        // mistake that must not go on with state of nobody's.
        spdlog::critical("Globals: the run's state was used with no Runtime");
        spdlog::default_logger()->flush();
        std::terminate();
    }
    return s_current->GetGlobals();
}

Globals* Globals::CurrentOrNull() { return s_current ? &s_current->GetGlobals() : nullptr; }

Rx::Subscription Runtime::AddSystem(Stage stage, std::function<void()> system) {
    return (stage == Stage::FixedStep ? _fixedStepSystems : _beforeLateUpdateSystems).Add(std::move(system));
}

void Runtime::Tick(float unscaledSeconds) {
    unscaledSeconds = std::max(unscaledSeconds, 0.0f);
    _time.frameCount += 1;
    _time.unscaledDeltaTime = unscaledSeconds;
    _time.deltaTime = std::min(unscaledSeconds * _time.timeScale, TimeState::MaximumDeltaTime);
    _time.unscaledElapsed += unscaledSeconds;
    _time.elapsed += _time.deltaTime;
    _scheduler->SetClock(_time.unscaledElapsed, _time.frameCount);
    _input.BeginFrame();
    _events.Process(_input, _ui);

    RunFixedSteps();

    _scenes->StartPending();
    _scenes->RunUpdate();
    _scheduler->RunUpdateStreams();

    _scheduler->RunWatchers();

    _tasks->Tick();
    _scheduler->RunTimers();

    _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);

    _animation.Advance(_time.deltaTime);
    _beforeLateUpdateSystems.Run();
    _scenes->RunLateUpdate();
    _scenes->EndOfFrame();
}

void Runtime::RunFixedSteps() {
    _fixedAccumulator += _time.deltaTime;
    const double step = _time.fixedDeltaTime;
    while (_fixedAccumulator + FixedStepTolerance >= step) {
        _fixedAccumulator = std::max(0.0, _fixedAccumulator - step);
        _time.inFixedStep = true;
        _time.fixedStepCount += 1;
        _time.fixedElapsed += step;
        _scenes->StartPending();
        _scenes->RunFixedUpdate();
        _scheduler->RunFixedUpdateStreams();
        _fixedStepSystems.Run();
        _time.inFixedStep = false;
    }
}

void Runtime::RunFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) Tick(seconds);
}

// Time's accessors read the current runtime.
TimeState& Time::State() { return Runtime::Current().GetTime(); }
float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::Elapsed() { return State().elapsed; }
double Time::UnscaledElapsed() { return State().unscaledElapsed; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    assert(scale >= 0 && "time scale cannot be negative");
    State().timeScale = std::max(scale, 0.0f);
}
std::int64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }

Random& Random::Current() { return Runtime::Current().Rng(); }
Input& Input::Current() { return Runtime::Current().GetInput(); }
EventSystem& EventSystem::Current() { return Runtime::Current().Events(); }
Rx::FrameScheduler& Rx::CurrentFrameScheduler() { return Runtime::Current().Scheduler(); }
Rx::MessageBroker& Rx::MessageBroker::Default() { return Runtime::Current().Broker(); }

}  // namespace Engine
