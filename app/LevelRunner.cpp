// LevelRunner: the loop of levels, the bot and the records.
#include "app/LevelRunner.h"

#include <chrono>
#include <ostream>

#include <spdlog/spdlog.h>

#include "app/Program.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/Runtime.h"
#include "skin/SkinConditionManager.h"

namespace Swarm::App {

namespace {
// The boss test comes first, so a level that passes both tests is reported as a boss level.
std::string KindOf(int level) {
    if (Zumbra::PlayData::CheckBossLevel(level)) return "boss";
    if (Zumbra::PlayData::CheckBonusLevel(level)) return "bonus";
    return "normal";
}

void ReadSkins(LevelRecord& r) {
    using Zumbra::Skin::SkinConditionManager;
    r.skin = SkinConditionManager::ConvertNameBySkin(Zumbra::SaveData::SelectedSkin());
    // The same record is filled again for each level, so the names from the level before have to
    // go first.
    r.skinsOwned.clear();
    for (int i = 0; i < Zumbra::Skin::SKIN_COUNT; ++i) {
        const auto skin = static_cast<Zumbra::Skin::ENUM_SKIN>(i);
        if (SkinConditionManager::HaveSkin(skin)) r.skinsOwned.push_back(SkinConditionManager::ConvertNameBySkin(skin));
    }
}
}  // namespace

// Plays levels in one Program until enough records exist. The bot acts while frames run, the
// Result handler turns each finished level into a record, and the loop notices only that `records`
// has grown. The handlers share the locals below by reference, so those must outlive the
// subscriptions.
LevelRun RunLevels(const Options& options, std::ostream& out) {
    Program program(options);
    program.OpenFirstScene();
    Bot& bot = program.UseBot(Bot::Parse(options.bot), options.seed, options.botOffers);
    std::vector<LevelRecord> records;
    LevelRecord current;
    bool cleared = false;
    std::int64_t levelStartFrame = 0;
    double levelStartSeconds = 0;
    // Declared after the program and the locals the handlers capture, so it is destroyed before
    // them.
    Engine::Rx::CompositeDisposable bag;
    if (options.trace) {
        // Subscribed before the report, so that a level's Result is traced before its row. Both
        // channels of the bus: plain events and those that carry a value.
        const auto trace = [&](Zumbra::GameEvent e) {
            PrintTrace(Engine::Time::FrameCount(), Zumbra::PlayData::Instance().PlayingLevel, Zumbra::ToString(e),
                       options.json, out);
        };
        Engine::Rx::MessageBroker& hub = Engine::Rx::MessageBroker::Default();
        hub.Receive<Zumbra::GameEvent>().Subscribe(trace).AddTo(bag);
        // Takes `trace` by copy, because the lambda itself is gone at the end of this block while
        // the subscription lives on.
        hub.Receive<Zumbra::GameEventData>()
            .Subscribe([trace](const Zumbra::GameEventData& d) { trace(d.EventType); })
            .AddTo(bag);
    }
    Engine::Rx::MessageBroker::Default()
        .Receive<Zumbra::GameEvent>()
        .Subscribe([&](Zumbra::GameEvent e) {
            using enum Zumbra::GameEvent;
            // Remembered until Result arrives; a Result with no GameClear since the last scene
            // load is recorded as a failure.
            if (e == GameClear) cleared = true;
            if (e != Result) return;
            const Zumbra::PlayData& play = Zumbra::PlayData::Instance();
            current.level = play.PlayingLevel;
            current.stage = play.StageID();
            current.kind = KindOf(play.PlayingLevel);
            current.cleared = cleared;
            // Goal units and blood count only for a cleared level and are 0 after a failure; drops
            // and coins are recorded either way.
            current.goalUnits = cleared ? play.GoalUnitCount : 0;
            current.blood = cleared ? play.GetBlood() : 0;
            current.drops = play.BloodDropCount();
            current.coins = Zumbra::SaveData::Coin();
            current.startUnitLevel = Zumbra::SaveData::StartUnitLevel();
            current.earningLevel = Zumbra::SaveData::EarningLevel();
            ReadSkins(current);
            // Counted from the last scene load: loaded at frame 1200 with Result at frame 1800
            // gives 600.
            current.frames = Engine::Time::FrameCount() - levelStartFrame;
            current.seconds = Engine::Time::Elapsed() - levelStartSeconds;
            records.push_back(current);
            PrintLevel(current, options.json, out);
            out.flush();  // whole rows only, even when the process is killed after this one
        })
        .AddTo(bag);
    Engine::SceneManager& scenes = program.GetRuntime().Scenes();
    // Runs for whichever scene was loaded, so the last load before a Result sets the start of that
    // level's count. It also clears the flag left by the level before and resets the bot.
    scenes.SetSceneLoadedCallback([&](Engine::Scene&) {
        cleared = false;
        levelStartFrame = Engine::Time::FrameCount();
        levelStartSeconds = Engine::Time::Elapsed();
        bot.Reset();
    });

    const auto wallStart = std::chrono::steady_clock::now();
    std::size_t played = 0;
    while (records.size() < static_cast<std::size_t>(options.levels) && !program.QuitRequested()) {
        program.Frame();
        // A frame that added a record skips the time limit, since the start frame may still be
        // that of the level just finished. Otherwise the limit counts frames since the last scene
        // load, so a level that never reaches Result cannot hold the run forever.
        if (records.size() != played) {
            played = records.size();
        } else if (Engine::Time::FrameCount() - levelStartFrame > MaxFramesPerLevel) {
            // A warning, not a report line: stdout of a --json run holds JSON lines only.
            spdlog::warn("Levels: level {} took too long; stopping", Zumbra::PlayData::Instance().PlayingLevel);
            break;
        }
    }
    // Taken before Quit, so neither the set-up nor the final flush counts in the speed shown by
    // the summary.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    program.Quit();  // the saves are flushed here
    // Has to follow Quit, or a failure of the final flush would be missed.
    std::string saveError = Zumbra::SaveData::LastSaveError();
    PrintSummary(records, options.bot, options.json, wall, out, saveError);
    // The callback refers to locals of this function, so it is removed before they go out of
    // scope.
    scenes.SetSceneLoadedCallback(nullptr);
    // Moved only now, after the summary has read both.
    return {std::move(records), std::move(saveError)};
}

}  // namespace Swarm::App
