// The screen manager: which screens are up after each game event (its switching table), the title's
// hide starting the level, and the scene each finished result screen leads to.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "core/GameEventManager.h"
#include "core/SaveData.h"
#include "ui/UiManager.h"

namespace {

using Zumbra::GameEvent;
using Zumbra::GameEventManager;
using Zumbra::UI::UiBase;
using Zumbra::UI::UiManager;

class Screen : public UiBase {};

// The screens, each written as one letter: t(itle), i(n game), c(leared), x (game over), b(lood
// gain) and $ (coin counter); a test writes the screens up as these letters in this order.
constexpr std::array<const char*, 6> Names{"top",      "inGame",   "gameClear",
                                           "gameOver", "getBlood", "coinCounter"};
constexpr const char* Letters = "ticxb$";

class UiManagerTest : public ScreensFixture {
protected:
    UiManagerTest() {
        auto& scenes = runtime.Scenes();
        scenes.RegisterScene("Loading", [](Engine::Scene&) {});
        scenes.RegisterScene("Main", [this](Engine::Scene&) { Build(); });
        scenes.LoadScene("Main");
        runtime.RunFrames(2);  // built, then started: the manager's subscriptions and first screens
    }

    void Build() {
        Engine::GameObject& root = Engine::GameObject::Create("Screens");
        UiManager& manager = root.AddComponent<UiManager>();
        Engine::Handle<UiBase>* fields[] = {&manager.top,      &manager.inGame,   &manager.gameClear,
                                            &manager.gameOver, &manager.getBlood, &manager.coinCounter};
        for (std::size_t i = 0; i < Names.size(); ++i) {
            Engine::GameObject& o = Engine::GameObject::Create(Names[i], &root.GetTransform());
            o.SetActive(false);
            screens[i] = &o.AddComponent<Screen>();
            *fields[i] = screens[i];
        }
    }
    // The screens up now, as letters.
    std::string Shown() const {
        std::string up;
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (screens[i]->GetGameObject().ActiveSelf()) up += Letters[i];
        return up;
    }
    UiBase& Get(char letter) { return *screens[std::string(Letters).find(letter)]; }
    // The scene active after the frame that follows.
    std::string SceneAfterAFrame() {
        runtime.RunFrames(1);
        return runtime.Scenes().ActiveScene().Name();
    }

    std::array<UiBase*, 6> screens{};
};

TEST_F(UiManagerTest, ScreensFollowTheGameEvents) {
    struct Step {
        std::vector<GameEvent> events;  // published in this order; Touch: the player touches the title
        const char* shown;              // after the events
    };
    using enum GameEvent;
    constexpr GameEvent Touch = static_cast<GameEvent>(-1);
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"cleared",
         {{{}, "t$"}, {{Touch}, "i"}, {{Goal, BloodSucking}, "ib"}, {{GameClear}, "ib"}, {{Result}, "cb$"}}},
        {"failed", {{{Touch}, "i"}, {{GameOver}, "i"}, {{Result}, "x"}}},
        // A Result with neither outcome before it changes nothing.
        {"result alone", {{{Touch}, "i"}, {{Result}, "i"}}},
        // Start published by anyone else leaves the title to itself, and hides the coins.
        {"start without the title", {{{Start}, "ti"}, {{Touch}, "i"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
        for (const Step& step : c.steps) {
            for (GameEvent e : step.events) {
                if (e == Touch)
                    Get('t').Hide();
                else
                    GameEventManager::Notify(e);
            }
            EXPECT_EQ(Shown(), step.shown);
        }
    }
}

TEST_F(UiManagerTest, EveryResultAfterTheOutcomeShowsItsScreenAgain) {
    Get('t').Hide();
    GameEventManager::Notify(GameEvent::GameOver);
    GameEventManager::Notify(GameEvent::Result);
    Get('x').GetGameObject().SetActive(false);
    Get('i').Show();
    GameEventManager::Notify(GameEvent::Result);
    EXPECT_EQ(Shown(), "x");
}

TEST_F(UiManagerTest, TheTitlesHidePublishesStartWhileTheTitleIsStillUp) {
    std::vector<std::string> seen;  // what was up when each subscriber heard Start
    Engine::Rx::CompositeDisposable bag;
    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .Subscribe([&] { seen.push_back(Shown()); })
        .AddTo(bag);
    Get('t').Hide();
    // The manager subscribed first, so the coins are hidden and the in-game screen up; the title
    // goes only after Start has reached everyone.
    EXPECT_EQ(seen, std::vector<std::string>{"ti"});
    EXPECT_EQ(Shown(), "i");
}

TEST_F(UiManagerTest, AFinishedResultScreenLeadsToTheNextScene) {
    struct Case {
        const char* name;
        char screen;
        bool gaugeFull;
        bool skinUnlockScene;  // registered
        const char* scene;
    };
    // In this order: a scene once registered stays.
    const Case cases[] = {
        {"cleared, gauge full, no unlock scene yet", 'c', true, false, "Main"},
        {"game over", 'x', true, true, "Main"},
        {"cleared", 'c', false, true, "Main"},
        {"cleared, gauge full", 'c', true, true, "SkinUnlock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skinUnlockScene && runtime.Scenes().BuildIndexOf("SkinUnlock") < 0)
            runtime.Scenes().RegisterScene("SkinUnlock", [](Engine::Scene&) {});
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
        Zumbra::SaveData::SetSkinGauge(c.gaugeFull ? 1.0f : 0.5f);
        const int loads = runtime.Scenes().LoadCount();
        Get(c.screen).Show();
        Get(c.screen).Hide(true);
        EXPECT_TRUE(Get(c.screen).GetGameObject().ActiveSelf()) << "it stays up until the scene changes";
        EXPECT_EQ(SceneAfterAFrame(), c.scene);
        EXPECT_EQ(runtime.Scenes().LoadCount(), loads + 1);
    }
}

TEST_F(UiManagerTest, AllSkinsUnlockedGoesToTheNextLevelEvenWithAFullGauge) {
    runtime.Scenes().RegisterScene("SkinUnlock", [](Engine::Scene&) {});
    Zumbra::SaveData::SetHaveSkin(-1);  // every bit set: every skin owned
    Zumbra::SaveData::SetSkinGauge(1);
    Get('c').Hide(true);
    EXPECT_EQ(SceneAfterAFrame(), "Main");
}

}  // namespace
