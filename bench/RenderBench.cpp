// Benchmarks of a drawn frame at 1280 x 720 with 500 units on level 1's course, offscreen under
// whatever GL the machine has (Mesa's llvmpipe without a GPU): the simulation of the frame and its
// drawing measured apart, with the draw calls and parts drawn per frame as counters (and, for the
// drawing, every GL draw of the frame, the UI's too, and the heap allocations it makes). The swarm is
// held among the course's gates (the units keep flying in formation, the hazards keep running), so
// every iteration draws the same amount. Skipped with a message when no GL context can be made.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchProgram.h"
#include "GlDrawCounter.h"
#include "app/Program.h"
#include "app/Screenshot.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/time/Time.h"
#include "finale/PlayerUnitAnimation.h"
#include "game/GoalAnchor.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerLocomotion.h"

namespace {

constexpr int Width = 1280, Height = 720, Units = 500;

template <class T>
T* FindComponent() {
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) return t;
    return nullptr;
}

// The offscreen picture and a level 1 with 500 units, held 8 s into the course (the idle bot started
// it from the title and keeps the finger still).
struct DrawnLevel : Bench::BenchProgram {
    Zumbra::Game::PlayerLocomotion* locomotion = nullptr;

    explicit DrawnLevel(int samples = 4, Engine::GraphicsQuality quality = Engine::GraphicsQuality::High) {
        if (!view.Open(Width, Height, error, samples)) return;
        view.GetRenderer().SetQuality(quality);
        StartRun(Width, Height);
        Zumbra::SaveData::SetLevel(1);
        run->OpenFirstScene();
        // Through the loading scene to the level, whose swarm has not started yet.
        Zumbra::Game::PlayerFlockManager* flock = nullptr;
        run->FramesUntil(
            [&flock] { return (flock = FindComponent<Zumbra::Game::PlayerFlockManager>()) != nullptr; },
            60 * 10);
        locomotion = FindComponent<Zumbra::Game::PlayerLocomotion>();
        if (!flock || !locomotion) {
            error = "the main scene has no swarm";
            return;
        }
        flock->stockMax = Units;  // before its Start, which makes the pool
        // The idle bot taps the title and then keeps the finger down in the middle.
        run->UseBot(Swarm::App::Bot::Kind::Idle, 1);
        if (!run->FramesUntil([this] { return locomotion->IsMovable(); }, 60 * 10)) {
            error = "the run did not start";
            return;
        }
        run->GetRuntime().RunFrames(8 * 60);  // among the gates
        locomotion->SetIsMovable(false);
        Zumbra::PlayData::Instance().SetUnitCount(Units);
        run->GetRuntime().RunFrames(120);  // the units placed, the formation closed up
        view.Render();
    }
    void Step() {
        locomotion->SetIsMovable(false);  // an obstacle's release would set it again
        run->Frame();
    }
    // The drawing of a measured frame, its GL draws and heap allocations counted.
    std::uint64_t drawnFrames = 0, allocations = 0, glDraws = 0;
    void Draw() {
        const std::uint64_t draws = Bench::GlDrawCount();
        Bench::AllocationScope scope;
        view.Render();
        allocations += scope.Count();
        glDraws += Bench::GlDrawCount() - draws;
        ++drawnFrames;
    }
    // A few frames first: the driver compiles its shader variants (llvmpipe with LLVM, through this
    // program's operator new) on the first draws of each state, and the renderer's lists grow.
    void WarmUp() {
        for (int i = 0; i < 4; ++i) {
            Step();
            view.Render();
        }
        Bench::InstallGlDrawCounter();
    }
    void Counters(benchmark::State& state) {
        if (drawnFrames > 0) {
            const auto frames = static_cast<double>(drawnFrames);
            state.counters["gl_draws"] = static_cast<double>(glDraws) / frames;
            state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        }
        const auto& stats = view.GetRenderer().LastStats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["parts_drawn"] = stats.instances;
        state.counters["parts_culled"] = stats.culled;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["scene_scale"] = stats.sceneScale;
        state.counters["units"] =
            static_cast<double>(FindComponent<Zumbra::Game::PlayerFlockManager>()->Units().size());
    }
};

// The simulation of one frame (what headless runs pay), nothing drawn.
void BM_DrawnLevelSimulation(benchmark::State& state) {
    DrawnLevel level;
    if (!level.Ready(state)) return;
    for (auto _ : state)
        level.Step();
    level.Counters(state);
}
BENCHMARK(BM_DrawnLevelSimulation)->Unit(benchmark::kMillisecond);

// Drawing one frame of the same scene, finished (glFinish), after a simulated frame outside the timing,
// at each graphics quality: high with the 4x multisampling the window's scene has at high, the others
// without. The automatic one first runs a second of frames untimed, for its resolution to settle.
void BM_DrawnLevelRendering(benchmark::State& state, Engine::GraphicsQuality quality) {
    using enum Engine::GraphicsQuality;
    DrawnLevel level(quality == High ? 4 : 0, quality);
    if (!level.Ready(state)) return;
    if (quality == Auto)
        for (int i = 0; i < 60; ++i) {
            level.Step();
            level.view.Render();
        }
    level.WarmUp();
    for (auto _ : state) {
        state.PauseTiming();
        level.Step();
        state.ResumeTiming();
        level.Draw();
    }
    level.Counters(state);
}
BENCHMARK_CAPTURE(BM_DrawnLevelRendering, low, Engine::GraphicsQuality::Low)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawnLevelRendering, medium, Engine::GraphicsQuality::Medium)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawnLevelRendering, high, Engine::GraphicsQuality::High)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawnLevelRendering, auto, Engine::GraphicsQuality::Auto)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The finale of the same 500 units, drawn without multisampling: the character is put just ahead of
// the held swarm and the goal is announced, so that the finale plays as at the end of a course. Stage
// 0 holds the frame in which the units are told to bite (still flying, every part animated); stage 1
// the frame 2.2 s later, every unit landed on the character and showing its frozen copy. Game time
// is then stopped, so that every iteration draws the same picture. At high (BM_FinaleRendering) and
// as the window runs it (BM_FinaleRendering/auto, after a second of frames for the resolution to
// settle).
void FinaleRendering(benchmark::State& state, Engine::GraphicsQuality quality) {
    DrawnLevel level(0, quality);
    if (!level.Ready(state)) return;
    auto* character = FindComponent<Zumbra::Game::GoalAnchor>();
    if (!character) {
        state.SkipWithError("the main scene has no character");
        return;
    }
    // The character half a metre beyond where the units' root (the swarm) glides to a stop after the
    // goal, as on a course.
    Zumbra::Game::PlayerUnitAnimation* anyUnit = nullptr;
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
        if (auto* unit = dynamic_cast<Zumbra::Game::PlayerUnitAnimation*>(c);
            unit && unit->GetGameObject().ActiveInHierarchy())
            anyUnit = unit;
    if (!anyUnit) {
        state.SkipWithError("the swarm has no units");
        return;
    }
    Engine::Transform& victim = character->GetTransform();
    const Engine::Vector3 swarmAt = anyUnit->GetTransform().Root().Position();
    victim.SetPosition({swarmAt.x, victim.Position().y, swarmAt.z + level.locomotion->overrun + 0.5f});
    bool bitten = false;
    auto bite = Zumbra::GameEventManager::OnReceivedAsObservable(Zumbra::GameEvent::Bite).Subscribe([&bitten] {
        bitten = true;
    });
    Zumbra::GameEventManager::Notify(Zumbra::GameEvent::Goal);
    if (!level.run->FramesUntil([&bitten] { return bitten; }, 60 * 10)) {
        state.SkipWithError("the units were never told to bite");
        return;
    }
    if (state.range(0) == 1) level.run->GetRuntime().RunFrames(132);
    Engine::Time::SetTimeScale(0);
    if (quality == Engine::GraphicsQuality::Auto)
        for (int i = 0; i < 60; ++i) {
            level.Step();
            level.view.Render();
        }
    level.WarmUp();
    for (auto _ : state) {
        state.PauseTiming();
        level.Step();
        state.ResumeTiming();
        level.Draw();
    }
    int baked = 0;
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
        if (auto* unit = dynamic_cast<Zumbra::Game::PlayerUnitAnimation*>(c); unit && unit->IsBaked()) ++baked;
    state.counters["frozen_copies"] = baked;
    level.Counters(state);
    Engine::Time::SetTimeScale(1);
}
void BM_FinaleRendering(benchmark::State& state) {
    FinaleRendering(state, Engine::GraphicsQuality::High);
}
BENCHMARK(BM_FinaleRendering)->ArgName("landed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
[[maybe_unused]] const benchmark::internal::Benchmark* const FinaleRenderingAuto =
    benchmark::RegisterBenchmark("BM_FinaleRendering/auto", FinaleRendering, Engine::GraphicsQuality::Auto)
        ->ArgName("landed")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

// Both, as the window runs them.
void BM_DrawnLevelWholeFrame(benchmark::State& state) {
    DrawnLevel level;
    if (!level.Ready(state)) return;
    level.WarmUp();
    for (auto _ : state) {
        level.Step();
        level.Draw();
    }
    level.Counters(state);
}
BENCHMARK(BM_DrawnLevelWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
