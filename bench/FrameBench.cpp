// Benchmarks of the frame loop and the message hub, with heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/rx/Watch.h"

namespace {

// A typical small behaviour: changes a value now and then, which its own watcher observes.
struct Ticker : Engine::Component {
    int value = 0;
    int frames = 0;
    int changes = 0;
    void OnCreate() override {
        Engine::Rx::ObserveEveryValueChanged(GetGameObject(), [this] { return value; })
            .Subscribe([this](int) { ++changes; })
            .AddTo(Disposables());
    }
    void Update() override {
        if (++frames % 8 == 0) ++value;
    }
};

// (a) One frame of the loop with 1,000 active objects, each with an update and a value watcher.
void BM_FrameWith1000Objects(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) Engine::GameObject::Create("ticker").AddComponent<Ticker>();
    runtime.RunFrames(120);  // warm up: starts done, lists settled
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        runtime.Tick(Engine::Runtime::HeadlessFrameSeconds);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_FrameWith1000Objects);

struct Ping {
    int value;
};

// (b) One publish on the hub reaching 100 subscribers.
void BM_HubPublishTo100(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Rx::CompositeDisposable subscriptions;
    long long sum = 0;
    for (int i = 0; i < 100; ++i)
        Engine::Rx::MessageBroker::Default()
            .Receive<Ping>()
            .Subscribe([&sum](const Ping& p) { sum += p.value; })
            .AddTo(subscriptions);
    std::uint64_t allocations = 0, publishes = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        Engine::Rx::MessageBroker::Default().Publish(Ping{1});
        allocations += scope.Count();
        ++publishes;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_publish"] = static_cast<double>(allocations) / static_cast<double>(publishes);
}
BENCHMARK(BM_HubPublishTo100);

}  // namespace
