// Benchmarks of the task phase: one frame with many tasks waiting (every frame, on a delay, on a
// condition, on a stream that stays quiet), and the heap allocations such a steady frame makes.
// Not a benchmark of starting tasks: coroutine frames allocate when created, by design.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/rx/Subject.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

namespace {

using Engine::Tasks::Task;

Task<> EveryFrame(std::int64_t& beats) {
    for (;;) {
        co_await Engine::Tasks::NextFrame();
        ++beats;
    }
}
Task<> EveryTenth(std::int64_t& beats) {
    for (;;) {
        co_await Engine::Tasks::Delay(10.0 / 60.0);
        ++beats;
    }
}
Task<> OnEvenFrames(std::int64_t& beats) {
    for (;;) {
        co_await Engine::Tasks::NextFrame();
        co_await Engine::Tasks::WaitUntil([] { return Engine::Time::FrameCount() % 2 == 0; });
        ++beats;
    }
}
Task<> Nested(std::int64_t& beats) {
    co_await EveryFrame(beats);
}
Task<> Quiet(const Engine::Rx::Subject<int>& never) {
    co_await Engine::Tasks::WaitFirst(never);
}

void BM_TaskPhase(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::Rx::Subject<int> never;
    Engine::GameObject& owner = Engine::GameObject::Create("owner");
    std::int64_t beats = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        switch (i % 5) {
            case 0:
                Engine::Tasks::Start(owner, EveryFrame(beats));
                break;
            case 1:
                Engine::Tasks::Start(owner, EveryTenth(beats));
                break;
            case 2:
                Engine::Tasks::Start(owner, OnEvenFrames(beats));
                break;
            case 3:
                Engine::Tasks::Start(owner, Nested(beats));
                break;
            default:
                Engine::Tasks::Start(owner, Quiet(never));
                break;
        }
    }
    rt.RunFrames(30);  // the wait list reaches its steady capacity
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        rt.Tick(Engine::Runtime::HeadlessFrameSeconds);
        allocations += scope.Count();
        ++frames;
    }
    benchmark::DoNotOptimize(beats);
    state.counters["tasks"] = static_cast<double>(rt.Tasks().Count());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(frames * count);
}
BENCHMARK(BM_TaskPhase)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
