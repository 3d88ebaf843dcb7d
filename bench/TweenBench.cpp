// Benchmarks of the tween phase: one frame advancing 1,500 running tweens (moves of objects and
// values through a getter and setter), and the heap allocations such a steady frame makes.
// Not a benchmark of starting tweens: creating one takes a pooled slot, measured by no one here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int TweenCount = 1500;
constexpr float LongSeconds = 1.0e6f;  // never ends while measured

// Half the tweens move objects (linked to them), half tween floats; every one eases and loops.
void StartTweens(std::vector<float>& values) {
    using namespace Engine::Tweens;
    values.assign(TweenCount / 2, 0.0f);
    for (int i = 0; i < TweenCount / 2; ++i) {
        Engine::GameObject& o = Engine::GameObject::Create("mover");
        LocalMove(o.GetTransform(), {0, 1, static_cast<float>(i)}, LongSeconds).SetLoops(-1, LoopType::Yoyo);
        float* v = &values[static_cast<std::size_t>(i)];
        To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, LongSeconds)
            .SetEase(Ease::InOutQuad)
            .SetLink(o);
    }
}

// One whole frame of the loop with 1,500 running tweens.
void BM_FrameWith1500Tweens(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.Tweens().SetCapacity(1500, 500);
    std::vector<float> values;
    StartTweens(values);
    runtime.RunFrames(60);  // warm up
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        runtime.Tick(1 / 60.f);
        allocations += scope.Count();
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["tweens"] = runtime.Tweens().TweenCount();
}
BENCHMARK(BM_FrameWith1500Tweens);

// The tween phase alone, the same 1,500 tweens.
void BM_TweenPhaseWith1500Tweens(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.Tweens().SetCapacity(1500, 500);
    std::vector<float> values;
    StartTweens(values);
    runtime.RunFrames(60);
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        runtime.Tweens().Update(1 / 60.f, 1 / 60.f);
        allocations += scope.Count();
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenPhaseWith1500Tweens);

}  // namespace
