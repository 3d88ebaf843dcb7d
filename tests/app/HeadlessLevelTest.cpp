// Two runs of the program in one test: the start-up hooks, a level failed and one cleared through
// the frame loop, the saves flushed at quit, and the second run going on from there.
#include <gtest/gtest.h>

#include "app/Startup.h"
#include "core/GameEventManager.h"
#include "game/GameInitializer.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/save/DataSerializer.h"
#include "engine/Runtime.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Zumbra;

namespace {
// One run of the program: its Runtime, the start-up hooks, the main scene, and a quit at the end.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& dataDir) {
        runtime.App().SetPersistentDataPath(dataDir);
        Vantrel::TovikKit::KitSettings kit;
        kit.startupSeconds = 0;
        kit.consentAnswer = false;
        Swarm::App::RunStartupHooks(kit);
        runtime.Scenes().RegisterScene("Main", [](Engine::Scene&) {
            Engine::GameObject::Create("GameInitializer").AddComponent<Game::GameInitializer>();
        });
        Engine::Rx::MessageBroker::Default().Receive<GameEvent>().Subscribe([this](GameEvent e) {
            if (e == GameEvent::Result) ++results;
        }).AddTo(bag);
    }
    ~ProgramRun() {
        runtime.App().NotifyQuit();
    }
    void OpenLevel() {
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
    }
    Engine::Runtime runtime;
    Engine::Rx::CompositeDisposable bag;
    int results = 0;
};
}  // namespace

TEST(HeadlessLevelTest, ProgressCarriesOverToTheNextRun) {
    SaveTest::TempDir dir;
    {
        ProgramRun run(dir.Path());
        run.OpenLevel();
        EXPECT_EQ(PlayData::Instance().PlayingLevel, 1);
        GameEventManager::Notify(GameEvent::Start);
        run.runtime.RunFrames(30);
        PlayData::Instance().SetUnitCount(0);  // the swarm is used up
        run.runtime.RunFrames(62);
        EXPECT_EQ(run.results, 1);
        EXPECT_EQ(SaveData::Level(), 1);

        run.OpenLevel();  // the same level again
        GameEventManager::Notify(GameEvent::Start);
        PlayData::Instance().SetUnitCount(60);
        run.runtime.RunFrames(30);
        GameEventManager::Notify(GameEvent::Goal);
        GameEventManager::Notify(GameEvent::GameClear);
        run.runtime.RunFrames(62);
        EXPECT_EQ(run.results, 2);
    }
    {
        ProgramRun run(dir.Path());
        EXPECT_EQ(SaveData::Level(), 2);
        EXPECT_EQ(SaveData::Coin(), 60);
        run.OpenLevel();
        EXPECT_EQ(PlayData::Instance().PlayingLevel, 2);
        EXPECT_EQ(PlayData::Instance().DisplayCoin, 60);
    }
}
