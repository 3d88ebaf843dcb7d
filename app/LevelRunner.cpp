// LevelRunner: the loop of levels, the bot and the records.
#include "app/LevelRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ostream>

#include "app/Bot.h"
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/Startup.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/save/DataSerializer.h"
#include "engine/Runtime.h"
#include "ui/LocalizeTextMaster.h"

namespace Swarm::App {

namespace {
std::atomic<bool> s_stop{false};
extern "C" void OnLevelRunStopSignal(int) {
    s_stop = true;
}

std::string KindOf(int level) {
    if (Zumbra::PlayData::CheckBossLevel(level)) return "boss";
    if (Zumbra::PlayData::CheckBonusLevel(level)) return "bonus";
    return "normal";
}
}  // namespace

std::vector<LevelRecord> RunLevels(const Options& options, std::ostream& out) {
    Engine::Runtime runtime({.seed = options.seed});
    Engine::Application& app = runtime.App();
    if (!options.dataDir.empty()) app.SetPersistentDataPath(options.dataDir);
    if (!options.language.empty())
        app.SetSystemLanguage(Engine::Application::LanguageFromLocale(options.language));
    RunStartupHooks(KitSettingsFor(options));
    RegisterScenes(runtime);
    OpenFirstScene(runtime);

    Bot bot(Bot::Parse(options.bot), options.seed ^ 0x9e3779b97f4a7c15ULL, options.botOffers);
    std::vector<LevelRecord> records;
    LevelRecord current;
    bool cleared = false;
    std::int64_t levelStartFrame = 0;
    double levelStartSeconds = 0;
    Engine::Rx::CompositeDisposable bag;
    Engine::Rx::MessageBroker::Default()
        .Receive<Zumbra::GameEvent>()
        .Subscribe([&](Zumbra::GameEvent e) {
            using enum Zumbra::GameEvent;
            if (e == GameClear) cleared = true;
            if (e == BossLeftAttack) bot.OnBossAttack(-1);
            if (e == BossRightAttack) bot.OnBossAttack(+1);
            if (e != Result) return;
            const Zumbra::PlayData& play = Zumbra::PlayData::Instance();
            current.level = play.PlayingLevel;
            current.stage = play.StageID();
            current.kind = KindOf(play.PlayingLevel);
            current.cleared = cleared;
            current.goalUnits = cleared ? play.GoalUnitCount : 0;
            current.blood = cleared ? play.GetBlood() : 0;
            current.drops = play.BloodDropCount();
            current.coins = Zumbra::SaveData::Coin();
            current.startUnitLevel = Zumbra::SaveData::StartUnitLevel();
            current.earningLevel = Zumbra::SaveData::EarningLevel();
            current.frames = Engine::Time::FrameCount() - levelStartFrame;
            current.seconds = Engine::Time::Elapsed() - levelStartSeconds;
            records.push_back(current);
            PrintLevel(current, options.json, out);
        })
        .AddTo(bag);
    runtime.Scenes().SetSceneLoadedCallback([&](Engine::Scene&) {
        cleared = false;
        levelStartFrame = Engine::Time::FrameCount();
        levelStartSeconds = Engine::Time::Elapsed();
        bot.Reset();
    });

    s_stop = false;
    auto previousInt = std::signal(SIGINT, OnLevelRunStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnLevelRunStopSignal);
    const auto wallStart = std::chrono::steady_clock::now();
    std::size_t played = 0;
    while (records.size() < static_cast<std::size_t>(options.levels) && !s_stop && !app.QuitRequested()) {
        bot.Drive();
        runtime.Tick(Engine::Runtime::HeadlessFrameSeconds);
        if (records.size() != played) {
            played = records.size();
        } else if (Engine::Time::FrameCount() - levelStartFrame > MaxFramesPerLevel) {
            out << "swarm: level " << Zumbra::PlayData::Instance().PlayingLevel
                << " took too long; stopping\n";
            break;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    app.NotifyQuit();  // the saves are flushed here
    PrintSummary(records, options.bot, options.json, wall, out);
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    runtime.Scenes().SetSceneLoadedCallback(nullptr);
    return records;
}

}  // namespace Swarm::App
