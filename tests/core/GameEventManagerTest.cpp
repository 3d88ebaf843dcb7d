// The game event bus: plain and value channels never mix; subscribers run in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/Runtime.h"

using namespace Zumbra;

// Sends events with and without a value through the static bus and compares what the listeners
// heard, in order. A plain Notify reaches only plain subscribers and a Notify with a value only
// typed ones, even for the same event. The subscriptions last as long as bag holds them.
TEST(GameEventManagerTest, PlainAndValueChannelsNeverMix) {
    Engine::Runtime rt;
    Engine::Rx::CompositeDisposable bag;
    std::vector<std::string> heard;
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal).Subscribe([&] { heard.push_back("goal-1"); }).AddTo(bag);
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal).Subscribe([&] { heard.push_back("goal-2"); }).AddTo(bag);
    GameEventManager::OnReceivedAsObservable({GameEvent::Goal, GameEvent::GameOver})
        .Subscribe([&] { heard.push_back("any"); })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable<int>(GameEvent::Goal)
        .Subscribe([&](int v) { heard.push_back("value " + std::to_string(v)); })
        .AddTo(bag);

    GameEventManager::Notify(GameEvent::Goal);
    EXPECT_EQ(heard, (std::vector<std::string>{"goal-1", "goal-2", "any"}));
    heard.clear();
    GameEventManager::Notify(GameEvent::GameOver);
    // Nobody subscribed to Start, so the "any" heard comes from GameOver alone.
    GameEventManager::Notify(GameEvent::Start);
    EXPECT_EQ(heard, (std::vector<std::string>{"any"}));
    heard.clear();
    GameEventManager::Notify(GameEvent::Goal, 42);
    GameEventManager::Notify(GameEvent::Start, 7);
    // The empty value is still delivered, as int's default 0, hence "value 0" below.
    GameEventManager::Notify(GameEvent::Goal, std::any());  // an empty value gives an empty int
    EXPECT_EQ(heard, (std::vector<std::string>{"value 42", "value 0"}));
}
