// Benchmarks of the units' finale: the bake of the bite pose (once per scene), and a finale frame
// with 500 units biting the victim (flying to their bite points, frozen copies shown), with heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "core/save/DataSerializer.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/PoseBake.h"
#include "finale/PlayerUnitAnimation.h"
#include "finale/PlayerUnitMeshBaker.h"
#include "game/PlayerUnitSkinLoader.h"

namespace {

using namespace Engine;
using namespace Zumbra;
using namespace Zumbra::Game;

constexpr int Units = 500;
constexpr float Frame = Runtime::HeadlessFrameSeconds;

// The bake's own step: the default skin posed at the end of "Bite", frozen into plain parts.
void BM_UnitBitePoseBake(benchmark::State& state) {
    Runtime runtime;
    GameObject& unit = GameObject::Create("Unit");
    auto& loader = unit.AddComponent<PlayerUnitSkinLoader>();
    Animator* animator = loader.Skin()->GetComponent<Animator>();
    animator->Play("Bite");
    runtime.RunFrames(40);
    GameObject& root = GameObject::Create("BakedMesh");
    std::size_t parts = 0;
    for (auto _ : state) {
        GameObject& baked = BakePose(*loader.Skin(), root.GetTransform());
        parts = baked.GetTransform().ChildCount();
        state.PauseTiming();
        Destroy(baked);
        runtime.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(BM_UnitBitePoseBake)->Unit(benchmark::kMicrosecond);

// 500 units in a swarm 3 m up, 0.7 m short of a victim's "BiteTarget" box, measured from the
// given frame after Bite: 45, while they let go of the swarm and fly to their bite points (the
// frozen copies showing); 150, once all of them hold on to the victim.
void BM_FinaleFrame500BitingUnits(benchmark::State& state) {
    Runtime runtime;  // a fresh run: its saves, tuning values and run state
    GameObject& swarm = GameObject::Create("Swarm");
    swarm.GetTransform().SetPosition({0, 3, 0});
    GameObject& prefab = GameObject::Create("Unit", &swarm.GetTransform());
    auto& loader = prefab.AddComponent<PlayerUnitSkinLoader>();
    auto& baker = GameObject::Create("Baker").AddComponent<PlayerUnitMeshBaker>();
    baker.playerUnitPrefab = loader;
    auto& finale = prefab.AddComponent<PlayerUnitAnimation>();
    finale.skinLoader = loader;
    finale.meshBaker = baker;
    prefab.SetActive(false);
    Tweens::TweenManager::Current().SetCapacity(2 * Units, Units);  // as the game's start-up sizes it
    GameObject& target = GameObject::Create("BiteTarget");
    target.GetTransform().SetPosition({0, 0, 0.7f});
    target.SetLayer(PlayerUnitAnimation::BiteTargetLayer);
    auto& box = target.AddComponent<Physics::BoxCollider>();
    box.SetTrigger(true);
    box.SetCenter({0, 0.95f, 0});
    box.SetSize({0.7f, 1.6f, 0.45f});
    for (int i = 0; i < Units; ++i) {
        GameObject& unit = Instantiate(prefab, &swarm.GetTransform());
        unit.GetTransform().SetLocalPosition({0.01f * static_cast<float>(i % 50) - 0.25f,
                                              0.01f * static_cast<float>(i / 50) - 0.25f, 0});
        unit.SetActive(true);
    }
    int bakeFrames = 0;
    while (!baker.IsReady() && bakeFrames < 200) {
        runtime.Tick(Frame);
        ++bakeFrames;
    }
    runtime.RunFrames(2);  // every unit takes its frozen copy
    GameEventManager::Notify(GameEvent::Bite);
    runtime.RunFrames(static_cast<int>(state.range(0)));

    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        runtime.Tick(Frame);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["units"] = Units;
    state.counters["bake_frames"] = bakeFrames;
}
BENCHMARK(BM_FinaleFrame500BitingUnits)->Arg(45)->Arg(150)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
