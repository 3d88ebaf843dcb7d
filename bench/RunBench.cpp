// Benchmarks of the run as the headless level runner plays it: one steady frame of the main scene
// with its screens and a swarm of 500 units (time and heap allocations), and whole levels with a bot
// at the pointer, from the scene's load through the title, the run and the result screen to the next
// load (simulated frames a second and the speed against real time).
// Not the window: 1/60 s of real time a frame, nothing drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/LevelRunner.h"
#include "app/Program.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "finale/CharacterAnimation.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerLocomotion.h"

namespace {

using Zumbra::GameEvent;

constexpr float Frame = Engine::Runtime::HeadlessFrameSeconds;

template <class T>
T* FindComponent() {
    return Engine::Runtime::Current().Scenes().FindObjectOfType<T>(false);
}

// A fresh directory under the system's temporary one, removed with its contents at the end.
struct ScratchDir {
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarm-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One run of the program in a fresh data directory (no advert ever ready, so a failed level is
// retried), started and stopped by Program.
struct BenchRun {
    BenchRun() : program(OptionsFor(dataDir.path)) {}

    // The scene's build happens at the end of the frame that asked for it.
    void LoadMain() {
        program.GetRuntime().Scenes().LoadScene("Main");
        program.Frame(Frame);
    }

    static Swarm::App::Options OptionsFor(const std::filesystem::path& dataDir) {
        Swarm::App::Options options;
        options.dataDir = dataDir.string();
        options.ads = "never";
        return options;
    }

    ScratchDir dataDir;  // declared first: it outlives the program, whose stop flushes the saves there
    Swarm::App::Program program;
};

// Level 1 with `units` in the swarm and the in-game screen up. The flock's stock (300 in the game)
// is raised before its Start, a tap on the title starts the run and the count is set; after a second
// of flight the swarm is held where it is (it never reaches the goal) while the units keep following
// their leaders, the boss and the hazards keep running, and every per-frame system of the level keeps
// working. Null (and the benchmark skipped) when the scene has no swarm or the run did not start.
Zumbra::Game::PlayerLocomotion* HoldSwarmOf(int units, BenchRun& run, benchmark::State& state) {
    run.LoadMain();
    Engine::Runtime& runtime = run.program.GetRuntime();
    Zumbra::Game::PlayerFlockManager* flock = FindComponent<Zumbra::Game::PlayerFlockManager>();
    Zumbra::Game::PlayerLocomotion* locomotion = FindComponent<Zumbra::Game::PlayerLocomotion>();
    if (!flock || !locomotion) {
        state.SkipWithError("the main scene has no swarm");
        return nullptr;
    }
    flock->stockMax = units;
    runtime.Tick(Frame);  // Start: the pool of units is made, the title is up
    // Taps on the title until it publishes Start (it takes a touch once the tuning values are in).
    for (int frame = 0; frame < 600 && !locomotion->IsMovable(); ++frame) {
        Engine::Input::Current().SetPointer(frame % 2 == 0, {540, 600});
        runtime.Tick(Frame);
    }
    Engine::Input::Current().SetPointer(false, {540, 600});
    if (!locomotion->IsMovable()) {
        state.SkipWithError("the title did not start the run");
        return nullptr;
    }
    Zumbra::PlayData::Instance().SetUnitCount(units);
    runtime.RunFrames(60);  // warm up: the units are placed, the lists settled
    locomotion->SetIsMovable(false);
    runtime.RunFrames(60);  // the swarm at rest, the units closing up behind it
    return locomotion;
}

// Timed frames of a held swarm: CPU time, and heap allocations (ours and Bullet's) per frame.
void TimeFrames(benchmark::State& state, BenchRun& run, Zumbra::Game::PlayerLocomotion& locomotion) {
    Engine::Runtime& runtime = run.program.GetRuntime();
    std::uint64_t allocations = 0, bulletAllocations = 0, frames = 0;
    for (auto _ : state) {
        locomotion.SetIsMovable(false);  // an obstacle's release would set it again
        Bench::AllocationScope scope;
        const std::uint64_t bulletBefore = Engine::Physics::PhysicsWorld::BulletAllocationCount();
        runtime.Tick(Frame);
        const std::uint64_t bullet = Engine::Physics::PhysicsWorld::BulletAllocationCount() - bulletBefore;
        allocations += scope.Count() + bullet;
        bulletAllocations += bullet;
        ++frames;
    }
    const auto perFrame = [frames](std::uint64_t n) {
        return static_cast<double>(n) / static_cast<double>(std::max<std::uint64_t>(frames, 1));
    };
    state.counters["allocs_per_frame"] = perFrame(allocations);
    state.counters["bullet_allocs_per_frame"] = perFrame(bulletAllocations);
    state.counters["components"] = static_cast<double>(runtime.Scenes().Components().size());
}

// (a) One frame of level 1 with 500 units in the swarm (see HoldSwarmOf).
void BM_RunFrameWith500Units(benchmark::State& state) {
    constexpr int Units = 500;
    BenchRun run;
    Zumbra::Game::PlayerLocomotion* locomotion = HoldSwarmOf(Units, run, state);
    if (!locomotion) return;
    TimeFrames(state, run, *locomotion);
    state.counters["units"] = static_cast<double>(FindComponent<Zumbra::Game::PlayerFlockManager>()->Units().size());
}
BENCHMARK(BM_RunFrameWith500Units);

// (a') The same frame with the level's character falling as a rag doll: its seven bones dynamic and
// jointed, pushed as at GameClear, timed over the first four seconds of the fall (the body drops,
// hits the road and settles), before the damping that starts at seven.
void BM_RunFrameWithTheRagDollFalling(benchmark::State& state) {
    BenchRun run;
    Zumbra::Game::PlayerLocomotion* locomotion = HoldSwarmOf(500, run, state);
    if (!locomotion) return;
    Zumbra::Game::CharacterAnimation* character = FindComponent<Zumbra::Game::CharacterAnimation>();
    if (!character) {
        state.SkipWithError("the level has no character");
        return;
    }
    character->SetRagdollEnabled();
    run.program.GetRuntime().Tick(Frame);  // the bodies go into the world
    TimeFrames(state, run, *locomotion);
    state.counters["joints"] = static_cast<double>(Engine::Physics::PhysicsWorld::Current().JointCount());
}
BENCHMARK(BM_RunFrameWithTheRagDollFalling)->Iterations(240);

// (b) A whole level with a bot at the pointer, as `swarm --headless --levels N` plays it: from the
// scene's load the bot taps the title, plays, and after Result presses Next or Retry, which reloads
// the scene; the saved level is set back at Result, so that every iteration plays level `range(0)`.
// frames_per_level counts the load to Result (the level itself), screen_frames_per_level the result
// screen up to the next load (mostly the delay before its button shows).
void RunWholeLevel(benchmark::State& state, Swarm::App::Bot::Kind kind) {
    const int level = static_cast<int>(state.range(0));
    BenchRun run;
    Engine::Runtime& runtime = run.program.GetRuntime();
    run.program.UseBot(kind, 1);
    int results = 0, cleared = 0, loads = 0;
    std::int64_t loadedAt = 0, levelFrames = 0;
    bool clearedThisLevel = false;
    Engine::Rx::CompositeDisposable bag;
    Engine::Rx::MessageBroker::Default()
        .Receive<GameEvent>()
        .Subscribe([&](GameEvent e) {
            if (e == GameEvent::GameClear) clearedThisLevel = true;
            if (e != GameEvent::Result) return;
            ++results;
            cleared += clearedThisLevel ? 1 : 0;
            levelFrames += Engine::Time::FrameCount() - loadedAt;
            Zumbra::SaveData::SetLevel(level);  // before the reload that the result screen asks for
        })
        .AddTo(bag);
    runtime.Scenes().SetSceneLoadedCallback([&](Engine::Scene&) {
        clearedThisLevel = false;
        loadedAt = Engine::Time::FrameCount();
        ++loads;
    });
    Zumbra::SaveData::SetLevel(level);
    runtime.Scenes().LoadScene("Main");
    runtime.Tick(Frame);  // the first build, outside the timing; later ones end the iteration before

    std::int64_t frames = 0;
    double gameSeconds = 0;
    bool tooLong = false;
    levelFrames = 0;
    for (auto _ : state) {
        const int before = loads;
        const double start = Engine::Time::Elapsed();
        std::int64_t iterationFrames = 0;
        while (loads == before && iterationFrames < Swarm::App::MaxFramesPerLevel) {
            run.program.Frame(Frame);
            ++iterationFrames;
        }
        tooLong = tooLong || loads == before;
        frames += iterationFrames;
        gameSeconds += Engine::Time::Elapsed() - start;
    }
    runtime.Scenes().SetSceneLoadedCallback(nullptr);
    if (tooLong) state.SkipWithError("a level took too long");
    const double levels = static_cast<double>(state.iterations());
    state.counters["sim_frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] = static_cast<double>(levelFrames) / levels;
    state.counters["screen_frames_per_level"] = static_cast<double>(frames - levelFrames) / levels;
    state.counters["cleared_share"] = static_cast<double>(cleared) / levels;
}

void BM_WholeLevelGreedyBot(benchmark::State& state) {
    RunWholeLevel(state, Swarm::App::Bot::Kind::Greedy);
}
// The same levels with the idle bot: the difference is what the greedy bot's reading of the scene costs.
void BM_WholeLevelIdleBot(benchmark::State& state) {
    RunWholeLevel(state, Swarm::App::Bot::Kind::Idle);
}

// Level 1 (normal), 3 (bonus) and 5 (boss).
BENCHMARK(BM_WholeLevelGreedyBot)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeLevelIdleBot)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
