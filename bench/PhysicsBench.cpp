// Benchmark of the physics step: the swarm's kinematic box sweeping a course of 60 static triggers,
// with heap allocations per step, ours (operator new) and Bullet's (its own allocator) together.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/physics/Physics.h"

namespace {

using namespace Engine;
using namespace Engine::Physics;

constexpr int GateCount = 60;
constexpr float GateSpacing = 2;       // metres along z
constexpr float SweepPerStep = 0.25f;  // metres: 12.5 m/s
constexpr float CourseEnd = GateCount * GateSpacing;

struct EnterCounter : Component, ITriggerListener {
    explicit EnterCounter(std::uint64_t* count) : enters(count) {}
    void OnTriggerEnter(Collider&) override { ++*enters; }
    std::uint64_t* enters;
};

// Moves the swarm along the course at every fixed step, and back to the start past its end.
struct Sweep : Component {
    void FixedUpdate() override {
        Vector3 p = GetTransform().Position();
        p.z = p.z + SweepPerStep > CourseEnd ? -2 : p.z + SweepPerStep;
        GetTransform().SetPosition(p);
    }
};

// One frame of exactly one fixed step: the sweep, then the physics step with its trigger enters.
void BM_PhysicsStepKinematicThrough60Triggers(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < GateCount; ++i) {
        GameObject& gate = GameObject::Create("gate");
        gate.GetTransform().SetPosition(
            {static_cast<float>(i % 3 - 1) * 1.5f, 0, GateSpacing * static_cast<float>(i)});
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({1, 2, 0.5f});
    }
    std::uint64_t enters = 0;
    GameObject& swarm = GameObject::Create("swarm");
    swarm.GetTransform().SetPosition({0, 0, -2});
    auto& box = swarm.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({3, 1, 1});
    swarm.AddComponent<Rigidbody>().SetKinematic(true);
    swarm.AddComponent<Sweep>();
    swarm.AddComponent<EnterCounter>(&enters);
    const float step = TimeState::DefaultFixedDeltaTime;
    runtime.RunFrames(2 * static_cast<int>(CourseEnd / SweepPerStep), step);  // two laps: lists settled

    std::uint64_t allocations = 0, bulletAllocations = 0, frames = 0;
    enters = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        const std::uint64_t bulletBefore = PhysicsWorld::BulletAllocationCount();
        runtime.Tick(step);
        const std::uint64_t bullet = PhysicsWorld::BulletAllocationCount() - bulletBefore;
        allocations += scope.Count() + bullet;
        bulletAllocations += bullet;
        ++frames;
    }
    const auto perFrame = [frames](std::uint64_t n) {
        return static_cast<double>(n) / static_cast<double>(frames);
    };
    state.counters["allocs_per_frame"] = perFrame(allocations);
    state.counters["bullet_allocs_per_frame"] = perFrame(bulletAllocations);
    state.counters["enters_per_frame"] = perFrame(enters);
    state.counters["triggers"] = GateCount;
}
BENCHMARK(BM_PhysicsStepKinematicThrough60Triggers);

}  // namespace
