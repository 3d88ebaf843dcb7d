// Whole levels played by the idle bot through the real scenes, from the title to Result, watched at
// the goal: each way the victim can end a level is reached in play (the slap of a swarm smaller than
// the level asks for; the drain of a boss level, whatever the swarm; a drain at half rate on an
// ordinary cleared level), and the goal-net stage, shipped switched off, works end to end when it
// is switched on: the scene's net manager on the stage's nets, the nets broken in order, the rate,
// and the level cleared.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/rx/MessageBroker.h"
#include "game/MultiplierNet.h"
#include "game/MultiplierNetManager.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;
using Zumbra::GameEvent;
using Zumbra::PlayData;
using Zumbra::Game::MultiplierNetManager;

namespace {

// What the victim reads when it decides: at BloodSucking whether to drain or slap, at GameClear
// whether to fall.
struct Seen {
    bool drained = false;  // cleared or a boss level at BloodSucking
    bool falls = false;    // a boss level, or cleared at full rate, at GameClear
};

struct FinaleLevelsTest : ::testing::Test {
    SaveTest::TempDir dir;
    std::vector<GameEvent> events;  // from Goal to Result
    Seen seen;

    // Remote values as the kit delivers them from the data directory.
    void Remote(const std::string& json) const { std::ofstream(dir.Path() / "remote_config.json") << json; }

    // Plays `level` from the title to its Result with the idle bot; `atGoal` runs when Goal is heard.
    // Returns false when Result never came.
    template <class AtGoal>
    bool PlayLevel(int level, Program& run, AtGoal atGoal) {
        Zumbra::SaveData::SetLevel(level);
        run.UseBot(Bot::Kind::Idle, 1);
        Engine::Rx::CompositeDisposable bag;
        bool goal = false, result = false;
        Engine::Rx::MessageBroker::Default()
            .Receive<GameEvent>()
            .Subscribe([&](GameEvent e) {
                const PlayData& play = PlayData::Instance();
                if (e == GameEvent::Goal) {
                    goal = true;
                    atGoal();
                }
                if (!goal || result) return;
                events.push_back(e);
                if (e == GameEvent::BloodSucking) seen.drained = play.IsCleared() || play.IsBossLevel();
                if (e == GameEvent::GameClear)
                    seen.falls = play.IsBossLevel() || (play.IsCleared() && play.BloodSuckingRateMax >= 1);
                if (e == GameEvent::Result) result = true;
            })
            .AddTo(bag);
        run.OpenFirstScene();
        return run.FramesUntil([&] { return result; }, 60 * 90);
    }
};

TEST_F(FinaleLevelsTest, TheBotReachesTheSlapAndBothDrains) {
    struct Case {
        const char* name;
        int level;
        const char* remote;  // remote values for the run
        float rate;          // the blood-sucking rate the tap phase would have left
        bool drained, falls;
    };
    // The idle bot brings about a hundred units to the goal of level 1 and some fifty to the boss of
    // level 5; a thousand are asked for in the first and third cases.
    const Case cases[] = {
        {"small swarm on an ordinary level: slapped", 1, R"({"clear_unit_num": 1000})", 1, false, false},
        {"boss level, swarm too small: drained and falls", 5, R"({"clear_unit_num": 1000})", 1, true, true},
        {"cleared at rate 0.5: drained, stays up", 1, "{}", 0.5f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        seen = {};
        Remote(c.remote);
        Options options;
        options.dataDir = dir.Path().string();
        Program run(options);
        ASSERT_TRUE(PlayLevel(c.level, run, [&c] { PlayData::Instance().BloodSuckingRateMax = c.rate; }))
            << "the level never reached its Result";
        EXPECT_EQ(seen.drained, c.drained);
        EXPECT_EQ(seen.falls, c.falls);
        EXPECT_GT(PlayData::Instance().GoalUnitCount, 0) << "the swarm reached the goal";
        EXPECT_EQ(MultiplierNetManager::Instance(), nullptr) << "no net stage as shipped";

        std::vector<GameEvent> expected = {GameEvent::Goal, GameEvent::Bite, GameEvent::BloodSucking};
        if (!c.drained) expected.push_back(GameEvent::Slap);
        expected.insert(expected.end(), {GameEvent::GameClear, GameEvent::Result});
        std::vector<GameEvent> finale;  // the finale's own events, in order
        for (GameEvent e : events)
            if (e == GameEvent::Goal || e == GameEvent::Bite || e == GameEvent::BloodSucking ||
                e == GameEvent::Slap || e == GameEvent::GameClear || e == GameEvent::Result)
                finale.push_back(e);
        EXPECT_EQ(finale, expected);
    }
}

TEST_F(FinaleLevelsTest, SwitchedOnTheGoalNetsAreBrokenInOrderAndTheLevelClears) {
    Options options;
    options.dataDir = dir.Path().string();
    Program run(options);
    MultiplierNetManager::OverrideStageSwitchForTests(true);  // for this run only
    MultiplierNetManager* manager = nullptr;
    bool hiddenUntilStart = true;
    int unitsAtGoal = 0;
    ASSERT_TRUE(PlayLevel(1, run, [&] {
        manager = MultiplierNetManager::Instance();
        if (manager) hiddenUntilStart = !manager->GetGameObject().ActiveInHierarchy();
        unitsAtGoal = PlayData::Instance().UnitCount();
    })) << "the level never cleared: the director waited for the nets";
    ASSERT_NE(manager, nullptr) << "the scene built no net manager";
    EXPECT_TRUE(hiddenUntilStart);
    EXPECT_EQ(manager->GetGameObject().Name(), "GoalNets") << "on the stage's own row";
    ASSERT_EQ(manager->nets.size(), 3u);
    int hp = 0;
    float z = -1e9f;
    for (const auto& ref : manager->nets) {
        const Zumbra::Game::MultiplierNet* net = ref.Get();
        ASSERT_NE(net, nullptr);
        EXPECT_FALSE(net->IsAlive()) << net->GetGameObject().Name() << " still stands";
        EXPECT_GT(net->GetTransform().Position().z, z) << "in the order the swarm meets them";
        z = net->GetTransform().Position().z;
        hp += net->hp;
    }
    EXPECT_FLOAT_EQ(PlayData::Instance().MultiplierRate, 0.6f) << "three nets broken";
    EXPECT_EQ(PlayData::Instance().UnitCount(), unitsAtGoal - hp) << "one unit a hit point";
    EXPECT_EQ(events, (std::vector<GameEvent>{GameEvent::Goal, GameEvent::MultiplierStart, GameEvent::MultiplierEnd,
                                              GameEvent::Bite, GameEvent::BloodSucking, GameEvent::GameClear,
                                              GameEvent::Result}));
}

}  // namespace
