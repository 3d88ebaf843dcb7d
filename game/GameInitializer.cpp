// GameInitializer: opening, failing and closing a level.
#include "game/GameInitializer.h"

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaturatingMath.h"
#include "core/SaveData.h"
#include "engine/platform/Application.h"
#include "engine/rx/Watch.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "services/AnalyticsManager.h"
#include "skin/SkinUnlockUtility.h"

namespace Zumbra::Game {

namespace {
// Seconds of game time between the end of a level and Result.
constexpr float ResultDelay = 1.0f;
}  // namespace

void GameInitializer::Initialize() {
    Engine::Application& app = Engine::Application::Current();
    app.SetVSyncCount(0);
    app.SetTargetFrameRate(60);
    Engine::Tweens::TweenManager::Current().SetCapacity(1500, 500);
}

void GameInitializer::CompleteLevel() {
    // PlayingLevel was copied in OnCreate, so the report names the level being played even though
    // the saved one moves on. With 7 in both, 7 is reported and 8 is passed to SetLevel; at the
    // int maximum the add stays there instead of wrapping.
    AnalyticsManager::LogLevelComplete(PlayData::Instance().PlayingLevel);
    SaveData::SetLevel(SaturatingMath::Add(SaveData::Level(), 1));
    PlayData::Instance().IsBonusLevelRvWatched = false;
}

void GameInitializer::AddCoin() { SaveData::AddCoin(PlayData::Instance().LevelCoins()); }

void GameInitializer::UpdateTempLevelup() {
    PlayData& play = PlayData::Instance();
    // ClearSequence and FailureSequence each call this once, so a finished level turns false into
    // true or true into false, whether won or lost. The Skip handler leaves the flag alone.
    play.IsTempLevelup = !play.IsTempLevelup;
    play.TempLevelupUnit = 0;
}

void GameInitializer::OnCreate() {
    using Engine::Rx::ObserveEveryValueChanged;
    PlayData& play = PlayData::Instance();
    play.PlayingLevel = SaveData::Level();
    play.DisplayCoin = SaveData::Coin();
    // Depends on PlayingLevel, so it has to come after that assignment.
    play.IsBonusLevel = PlayData::CheckBonusLevel(play.PlayingLevel);
    play.SetBloodDropCount(0);
    // Captured before ClearSequence raises the gauge, which keeps the value from before the gain
    // at hand afterwards.
    play.SkinGaugeBefore = SaveData::SkinGauge();

    auto& bag = Disposables();
    // Upgrades bought on the title show in the swarm at once; the count is frozen when the run starts.
    ObserveEveryValueChanged(*this, [] { return SaveData::StartUnitLevel() + PlayData::Instance().TempLevelupUnit; })
        .TakeUntil(GameEventManager::OnReceivedAsObservable(GameEvent::Start))
        .Subscribe([](int units) { PlayData::Instance().SetUnitCount(units); })
        .AddTo(bag);

    // The swarm running out before the goal fails the level, once.
    ObserveEveryValueChanged(*this, [] { return PlayData::Instance().UnitCount(); })
        .TakeUntil(GameEventManager::OnReceivedAsObservable(GameEvent::Goal))
        .Where([](int units) { return units == 0; })
        .First()
        .Subscribe([] { GameEventManager::Notify(GameEvent::GameOver); })
        .AddTo(bag);

    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .Subscribe([] { AnalyticsManager::LogLevelStarted(PlayData::Instance().PlayingLevel); })
        .AddTo(bag);
    // A snapshot: changes to UnitCount after Goal do not reach GoalUnitCount.
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal)
        .Subscribe([] { PlayData::Instance().GoalUnitCount = PlayData::Instance().UnitCount(); })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable(GameEvent::GameClear)
        .Subscribe([this] { Engine::Tasks::Start(*this, ClearSequence()); })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable(GameEvent::GameOver)
        .Subscribe([this] { Engine::Tasks::Start(*this, FailureSequence()); })
        .AddTo(bag);
    // A skip advances the level and flushes at once, but adds no coins or skin gauge, and starts
    // neither the delay nor Result.
    GameEventManager::OnReceivedAsObservable(GameEvent::Skip)
        .Subscribe([] {
            CompleteLevel();
            (void)SaveData::Flush();
        })
        .AddTo(bag);
}

Engine::Tasks::Task<> GameInitializer::ClearSequence() {
    // The changes to level, coins and gauge all come before the flush, so one write covers them.
    CompleteLevel();
    AddCoin();
    UpdateTempLevelup();
    Skin::SkinUnlockUtility::IncreaseSkinGauge();
    (void)SaveData::Flush();  // the level's progress is on disk before Result reports it
    co_await Engine::Tasks::Delay(ResultDelay);
    // Reset only after the wait, which runs on game time: at a scale of 0.5 the delay lasts 2 real
    // seconds, and an earlier reset would cut it to 1. Subscribers to Result then start at normal
    // speed.
    Engine::Time::SetTimeScale(1);
    GameEventManager::Notify(GameEvent::Result);
}

// Nothing here advances the level or adds coins, so the saved level is still the one that was
// failed.
Engine::Tasks::Task<> GameInitializer::FailureSequence() {
    AnalyticsManager::LogLevelFailed(PlayData::Instance().PlayingLevel);
    UpdateTempLevelup();
    (void)SaveData::Flush();
    co_await Engine::Tasks::Delay(ResultDelay);
    GameEventManager::Notify(GameEvent::Result);
}

}  // namespace Zumbra::Game
