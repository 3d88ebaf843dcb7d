// A level from opening to Result, through the real frame loop: the start units follow the upgrades,
// a swarm used up fails once, a cleared level saves the level and the coins, and Result follows one
// second of game time later. The finale's events are published by the test in the director's place.
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "game/GameInitializer.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;

namespace {

// Holds a Main scene with nothing but the GameInitializer, and a record of the events heard. Tests
// prepare the save, open the level and then publish the events of a run themselves.
struct LevelLifecycleTest : GameFixture {
    std::vector<GameEvent> events;
    // Runs parallel to events: the same index gives the frame in which that event was heard.
    std::vector<std::int64_t> frames;
    Engine::Rx::CompositeDisposable bag;

    LevelLifecycleTest() {
        runtime.Scenes().RegisterScene("Main", [](Engine::Scene&) {
            Engine::GameObject::Create("GameInitializer").AddComponent<Game::GameInitializer>();
        });
        Engine::Rx::MessageBroker::Default()
            .Receive<GameEvent>()
            .Subscribe([this](GameEvent e) {
                events.push_back(e);
                frames.push_back(Engine::Time::FrameCount());
            })
            .AddTo(bag);
    }
    // The one frame lets the new scene start. Saved values a test wants the level to open with
    // must be set before this call.
    void OpenLevel() {
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(1);
    }
    // The frame of the first such event, or -1 if it was never heard; later repeats are ignored,
    // which is why Count is checked separately.
    std::int64_t FrameOf(GameEvent e) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) return frames[i];
        return -1;
    }
    int Count(GameEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

using enum GameEvent;

}  // namespace

TEST_F(LevelLifecycleTest, StartUnitsFollowTheUpgradesUntilTheRunStarts) {
    SaveData::SetLevel(4);
    SaveData::SetCoin(300);
    OpenLevel();
    PlayData& play = PlayData::Instance();
    EXPECT_EQ(play.PlayingLevel, 4);
    EXPECT_EQ(play.DisplayCoin, 300);
    EXPECT_EQ(play.UnitCount(), 1);
    SaveData::SetStartUnitLevel(3);
    play.TempLevelupUnit = 20;
    runtime.RunFrames(1);
    // Start level 3 plus the 20 temporary units.
    EXPECT_EQ(play.UnitCount(), 23) << "bought on the title, shown at the next check";
    GameEventManager::Notify(Start);
    // Would make 24 if the upgrades were still followed.
    SaveData::SetStartUnitLevel(4);
    runtime.RunFrames(2);
    EXPECT_EQ(play.UnitCount(), 23) << "frozen once the run has started";
}

TEST_F(LevelLifecycleTest, AFailedLevelPublishesGameOverOnceThenResult) {
    SaveData::SetLevel(3);
    OpenLevel();
    EXPECT_TRUE(PlayData::Instance().IsBonusLevel);
    GameEventManager::Notify(Start);
    runtime.RunFrames(5);
    PlayData::Instance().SetUnitCount(0);
    runtime.RunFrames(1);
    const std::int64_t over = FrameOf(GameOver);
    // Rules out the -1 of an event never heard, which would spoil the frame difference below.
    ASSERT_GT(over, 0);
    PlayData::Instance().SetUnitCount(2);  // a late gate: the level is lost all the same
    runtime.RunFrames(1);
    // The count reaches zero a second time, which must not publish another GameOver.
    PlayData::Instance().SetUnitCount(0);
    // Longer than the 60 frames of the wait, so a second Result would also be seen.
    runtime.RunFrames(70);
    EXPECT_EQ(Count(GameOver), 1);
    EXPECT_EQ(events, (std::vector<GameEvent>{Start, GameOver, Result}));
    EXPECT_EQ(FrameOf(Result) - over, 60) << "one second of game time";
    EXPECT_EQ(SaveData::Level(), 3);
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_TRUE(PlayData::Instance().IsTempLevelup) << "the offer flips after every level";

    // Skipped: the level counts as completed, no coins.
    GameEventManager::Notify(Skip);
    // The failure itself left the level at 3; it is Skip that moves it on, even though Result has
    // already been published.
    EXPECT_EQ(SaveData::Level(), 4);
    EXPECT_EQ(SaveData::Coin(), 0);
}

TEST_F(LevelLifecycleTest, UnitsLostAfterTheGoalNeverFail) {
    OpenLevel();
    GameEventManager::Notify(Start);
    PlayData::Instance().SetUnitCount(30);
    runtime.RunFrames(2);
    GameEventManager::Notify(Goal);
    // The count is stored at the Goal, so losses during the finale do not alter it.
    EXPECT_EQ(PlayData::Instance().GoalUnitCount, 30);
    PlayData::Instance().SetUnitCount(0);
    runtime.RunFrames(5);
    EXPECT_EQ(Count(GameOver), 0);
}

TEST_F(LevelLifecycleTest, AClearedLevelSavesLevelAndCoinsThenResultAtTimeScaleOne) {
    SaveData::Initialize();  // flush at quit
    SaveData::SetLevel(7);
    SaveData::SetCoin(1000);
    OpenLevel();
    GameEventManager::Notify(Start);
    PlayData::Instance().SetUnitCount(120);
    PlayData::Instance().SetBloodDropCount(5);
    runtime.RunFrames(10);
    GameEventManager::Notify(Goal);
    GameEventManager::Notify(Bite);
    GameEventManager::Notify(BloodSucking);
    // Set before GameClear, so the whole wait runs at half speed: each frame of 1/60 s adds 1/120
    // s of game time, and one second takes 120 frames.
    Engine::Time::SetTimeScale(0.5f);  // the finale slows time
    GameEventManager::Notify(GameClear);
    EXPECT_EQ(SaveData::Level(), 8);
    // 1000 saved coins + 120 + 5 = 1125, already stored when Notify returns and not only at
    // Result.
    EXPECT_EQ(SaveData::Coin(), 1125) << "blood 120 plus 5 drops";
    EXPECT_FALSE(PlayData::Instance().IsBonusLevelRvWatched);
    EXPECT_GT(SaveData::SkinGauge(), 0.0f);
    const std::int64_t clear = FrameOf(GameClear);
    runtime.RunFrames(130);
    EXPECT_EQ(FrameOf(Result) - clear, 120) << "one second of game time at half speed";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<GameEvent>{Start, Goal, Bite, BloodSucking, GameClear, Result}));

    // Flushed at quit, read back after a restart.
    runtime.App().NotifyQuit();
    // The restart must come after the quit notice, as that is what writes the save; the values
    // below then come from storage and not from memory.
    Restart();
    EXPECT_EQ(SaveData::Level(), 8);
    EXPECT_EQ(SaveData::Coin(), 1125);
}

TEST_F(LevelLifecycleTest, CoinsSaturateInsteadOfWrapping) {
    // Only 10 coins below the limit, so the 500 units earned would overflow an int if simply
    // added.
    SaveData::SetCoin(INT_MAX - 10);
    OpenLevel();
    PlayData::Instance().SetUnitCount(500);
    GameEventManager::Notify(Goal);
    GameEventManager::Notify(GameClear);
    EXPECT_EQ(SaveData::Coin(), INT_MAX);
}

TEST_F(LevelLifecycleTest, LeavingTheSceneDuringTheWaitAbandonsResult) {
    OpenLevel();
    GameEventManager::Notify(Goal);
    GameEventManager::Notify(GameClear);
    // Half of the 60-frame wait.
    runtime.RunFrames(30);
    runtime.Scenes().LoadScene("Main");  // the scene is left half way through the second
    // Three times what was left of the wait, so a Result that had merely been delayed by the scene
    // change would still show up.
    runtime.RunFrames(90);
    EXPECT_EQ(Count(Result), 0);
    EXPECT_EQ(SaveData::Level(), 2) << "the steps before the wait have run";
}
