// Benchmarks of the swarm in a running level: a steady frame with 500 units following, the finger
// steering and the count label facing the camera, and the same with the count changing every frame
// (units leaving the front and coming back from the pool); heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"
#include "game/CoursePath.h"
#include "game/GameCamera.h"
#include "game/PlayerCollider.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerLocomotion.h"
#include "game/PlayerUnitCount.h"
#include "game/WorldText.h"

namespace {

using namespace Engine;
using namespace Zumbra;
using namespace Zumbra::Game;

constexpr int Units = 500;
constexpr float Frame = Runtime::HeadlessFrameSeconds;

// A level's swarm as the main scene arranges it, on a course far longer than the benchmark flies.
void BuildSwarm() {
    GameObject::Create("Stage").AddComponent<CoursePath>(
        std::vector<Vector3>{{0, 0, 0}, {0, 0, 1e5f}, {0, 0, 2e5f}, {0, 0, 3e5f}});

    GameObject& body = GameObject::Create("Swarm");
    body.AddComponent<Physics::Rigidbody>().SetKinematic(true);
    auto& mover = body.AddComponent<PlayerLocomotion>();
    GameObject& steering = GameObject::Create("Steering", &body.GetTransform());
    mover.horizontalLocomotion = &steering;
    GameObject& boxObject = GameObject::Create("Box", &steering.GetTransform());
    auto& box = boxObject.AddComponent<Physics::BoxCollider>();
    box.SetTrigger(true);
    auto& contacts = boxObject.AddComponent<PlayerCollider>(&box, &mover);
    GameObject& head = GameObject::Create("Head", &steering.GetTransform());
    auto& headNode = head.AddComponent<PlayerUnitNode>(0.3f);
    GameObject& unit = GameObject::Create("Unit");
    unit.SetActive(false);
    auto& prefab = unit.AddComponent<PlayerUnitNode>(0.3f);
    auto& flock = body.AddComponent<PlayerFlockManager>();
    flock.collider = &contacts;
    flock.prefab = &prefab;
    flock.flockHead = &headNode;
    flock.stockMax = Units;
    flock.flockSizeMax = 5;

    GameObject& rig = GameObject::Create("RunCamera");
    auto& virtualCamera = rig.AddComponent<VirtualCamera>();
    rig.AddComponent<CameraFollowBody>();
    auto& gameCamera = GameObject::Create("GameCamera").AddComponent<GameCamera>(&virtualCamera);
    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();

    GameObject& labelObject = GameObject::Create("Count", &steering.GetTransform());
    auto& text = labelObject.AddComponent<WorldText>();
    auto& label = labelObject.AddComponent<PlayerUnitCount>();
    label.countLabel = &text;
    label.target = &steering;
    label.gameCamera = &gameCamera;
}

// Runs the swarm into the level, then measures frames; `countAt(frame)` is the unit count of each.
template <class CountAt>
void RunSwarm(benchmark::State& state, CountAt countAt) {
    Runtime runtime;
    PlayData::Instance().PlayingLevel = 1;
    PlayData::Instance().SetUnitCount(Units);
    BuildSwarm();
    runtime.RunFrames(3);
    GameEventManager::Notify(GameEvent::Start);
    Input& input = runtime.GetInput();
    std::int64_t frame = 0;
    const auto step = [&] {
        input.SetPointer(true, Vector2(270 + 200 * std::sin(static_cast<float>(frame) * 0.05f), 400));
        PlayData::Instance().SetUnitCount(countAt(frame));
        runtime.Tick(Frame);
        ++frame;
    };
    for (int i = 0; i < 240; ++i)
        step();  // every unit has been shown and every list has settled

    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        step();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["units"] = Units;
}

void BM_SwarmFrame500Units(benchmark::State& state) {
    RunSwarm(state, [](std::int64_t) { return Units; });
}
BENCHMARK(BM_SwarmFrame500Units);

// 50 units leave the front and 50 come back from the pool every other frame.
void BM_SwarmFrame500UnitsCountChanging(benchmark::State& state) {
    RunSwarm(state, [](std::int64_t frame) { return frame % 2 ? Units - 50 : Units; });
}
BENCHMARK(BM_SwarmFrame500UnitsCountChanging);

}  // namespace
