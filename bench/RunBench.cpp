// Benchmarks of the run as the headless level runner plays it: one steady frame of the main scene
// with a swarm of 500 units (time and heap allocations), and whole levels with the greedy bot from
// the scene's load to Result (simulated frames a second and the speed against real time).
// Not the window: 1/60 s of real time a frame, nothing drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "app/Bot.h"
#include "app/LevelRunner.h"
#include "app/ScreenStandIn.h"
#include "app/Startup.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/save/DataSerializer.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/MainScene.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerLocomotion.h"

namespace {

using Zumbra::GameEvent;

constexpr float Frame = Engine::Runtime::HeadlessFrameSeconds;

template <class T>
T* FindComponent() {
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
        if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) return t;
    return nullptr;
}

// One run of the program in a fresh data directory: the Runtime, the game's components, the
// start-up hooks (the kit at once, consent refused) and the main scene registered as "Main". The
// process-wide state is put back at the end, so that the next run starts clean.
class ProgramRun {
public:
    explicit ProgramRun(bool withScreenStandIn) {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarm-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _dataDir = pattern;
        runtime.App().SetPersistentDataPath(_dataDir);
        Zumbra::Game::RegisterGameComponents();
        Vantrel::TovikKit::KitSettings kit;
        kit.startupSeconds = 0;
        kit.consentAnswer = false;
        Swarm::App::RunStartupHooks(kit);
        runtime.Scenes().RegisterScene("Main", [withScreenStandIn](Engine::Scene& scene) {
            Zumbra::Game::BuildMainScene(scene);
            if (withScreenStandIn)
                Engine::GameObject::Create("ScreenStandIn").AddComponent<Swarm::App::ScreenStandIn>();
        });
    }
    ~ProgramRun() {
        runtime.App().NotifyQuit();
        Swarm::App::ResetProcessState();
        Zumbra::DataSerializer::ResetForTests();
        std::error_code ec;
        if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The scene's build happens at the end of the frame that asked for it.
    void LoadMain() {
        runtime.Scenes().LoadScene("Main");
        runtime.Tick(Frame);
    }

    Engine::Runtime runtime;

private:
    std::filesystem::path _dataDir;
};

// (a) One frame of level 1 with 500 units in the swarm. The flock's stock (300 in the game) is raised
// before its Start, the run starts and the count is set; after a second of flight the swarm is held
// where it is (it never reaches the goal) while the units keep following their leaders, the boss and
// the hazards keep running, and every per-frame system of the level keeps working.
void BM_RunFrameWith500Units(benchmark::State& state) {
    constexpr int Units = 500;
    ProgramRun run(false);
    run.LoadMain();
    Zumbra::Game::PlayerFlockManager* flock = FindComponent<Zumbra::Game::PlayerFlockManager>();
    Zumbra::Game::PlayerLocomotion* locomotion = FindComponent<Zumbra::Game::PlayerLocomotion>();
    if (!flock || !locomotion) {
        state.SkipWithError("the main scene has no swarm");
        return;
    }
    flock->stockMax = Units;
    run.runtime.Tick(Frame);  // Start: the pool of units is made
    Zumbra::GameEventManager::Notify(GameEvent::Start);
    Zumbra::PlayData::Instance().SetUnitCount(Units);
    Engine::Input::Current().SetPointer(true, {540, 600});
    run.runtime.RunFrames(60);  // warm up: the units are placed, the lists settled
    locomotion->SetIsMovable(false);
    run.runtime.RunFrames(60);  // the swarm at rest, the units closing up behind it

    std::uint64_t allocations = 0, bulletAllocations = 0, frames = 0;
    for (auto _ : state) {
        locomotion->SetIsMovable(false);  // an obstacle's release would set it again
        Bench::AllocationScope scope;
        const std::uint64_t bulletBefore = Engine::Physics::PhysicsWorld::BulletAllocationCount();
        run.runtime.Tick(Frame);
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
    state.counters["units"] = static_cast<double>(flock->Units().size());
    state.counters["components"] = static_cast<double>(run.runtime.Scenes().Components().size());
}
BENCHMARK(BM_RunFrameWith500Units);

// (b) A whole level with a bot at the pointer, from the scene's load to Result, as `swarm --headless
// --levels N` plays it: the screen stand-in starts the run at the bot's tap and reloads the scene
// after Result; the saved level is set back at Result, so that every iteration plays level `range(0)`.
void RunWholeLevel(benchmark::State& state, Swarm::App::Bot::Kind kind) {
    const int level = static_cast<int>(state.range(0));
    ProgramRun run(true);
    Swarm::App::Bot bot(kind, 1 ^ 0x9e3779b97f4a7c15ULL);
    int results = 0, cleared = 0;
    bool clearedThisLevel = false;
    Engine::Rx::CompositeDisposable bag;
    Engine::Rx::MessageBroker::Default()
        .Receive<GameEvent>()
        .Subscribe([&](GameEvent e) {
            if (e == GameEvent::GameClear) clearedThisLevel = true;
            if (e == GameEvent::BossLeftAttack) bot.OnBossAttack(-1);
            if (e == GameEvent::BossRightAttack) bot.OnBossAttack(+1);
            if (e != GameEvent::Result) return;
            ++results;
            cleared += clearedThisLevel ? 1 : 0;
            Zumbra::SaveData::SetLevel(level);  // before the stand-in's reload at the end of this frame
        })
        .AddTo(bag);
    run.runtime.Scenes().SetSceneLoadedCallback([&](Engine::Scene&) {
        clearedThisLevel = false;
        bot.Reset();
    });
    Zumbra::SaveData::SetLevel(level);
    run.runtime.Scenes().LoadScene("Main");
    run.runtime.Tick(Frame);  // the first build, outside the timing; later ones end the level before

    std::int64_t frames = 0;
    double gameSeconds = 0;
    bool tooLong = false;
    for (auto _ : state) {
        const int before = results;
        const double start = Engine::Time::Elapsed();
        std::int64_t levelFrames = 0;
        while (results == before && levelFrames < Swarm::App::MaxFramesPerLevel) {
            bot.Drive();
            run.runtime.Tick(Frame);
            ++levelFrames;
        }
        tooLong = tooLong || results == before;
        frames += levelFrames;
        gameSeconds += Engine::Time::Elapsed() - start;
    }
    run.runtime.Scenes().SetSceneLoadedCallback(nullptr);
    if (tooLong) state.SkipWithError("a level took too long");
    const double levels = static_cast<double>(state.iterations());
    state.counters["sim_frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] = static_cast<double>(frames) / levels;
    state.counters["cleared_share"] = static_cast<double>(cleared) / levels;
}

void BM_WholeLevelGreedyBot(benchmark::State& state) { RunWholeLevel(state, Swarm::App::Bot::Kind::Greedy); }
// The same levels with the idle bot: the difference is what the greedy bot's reading of the scene costs.
void BM_WholeLevelIdleBot(benchmark::State& state) { RunWholeLevel(state, Swarm::App::Bot::Kind::Idle); }

// Level 1 (normal), 3 (bonus) and 5 (boss).
BENCHMARK(BM_WholeLevelGreedyBot)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeLevelIdleBot)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
