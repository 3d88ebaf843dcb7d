// Scene navigation: the loading scene's wait (until the tuning values arrive, at most 5 s of game
// time, the icon turning a full turn every 2 s) and the main scene's reload opening the level saved
// by then.
#include <gtest/gtest.h>

#include <string>

#include "core/GameEventManager.h"
#include "game/GameInitializer.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "core/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "tests/support/GameFixture.h"
#include "ui/loading/LoadingScene.h"
#include "ui/loading/LoadingScreen.h"

namespace {

using Zumbra::GameEvent;
using Zumbra::GameEventManager;
using Zumbra::PlayData;

// Drives scene changes frame by frame and reads the outcome from the active scene's name, the
// icon's angle and the saved level. A test registers its scenes first, then loads one and runs
// frames before it checks. Frame counts stand for game time at 60 frames a second.
class SceneNavigationTest : public GameFixture {
protected:
    // The loading scene, built with its icon kept across the scene change so that the test can see
    // where it stopped.
    void RegisterScenes() {
        auto& scenes = runtime.Scenes();
        // Loading is registered before Main because the tests open it as scene 0.
        scenes.RegisterScene("Loading", [this](Engine::Scene&) {
            Engine::GameObject& iconObject = Engine::GameObject::Create("LoadingIcon");
            Engine::DontDestroyOnLoad(iconObject);
            icon = iconObject;
            Engine::GameObject::Create("LoadingScene")
                .AddComponent<Zumbra::Loading::LoadingScene>()
                .loadingIcon = iconObject;
        });
        scenes.RegisterScene("Main", [](Engine::Scene&) {
            Engine::GameObject::Create("GameInitializer").AddComponent<Zumbra::Game::GameInitializer>();
        });
    }
    std::string Active() { return runtime.Scenes().ActiveScene().Name(); }
    // In degrees, where a quarter turn clockwise reads 270. The icon is set only when the Loading
    // scene is built, so call this after that.
    float IconAngle() const { return icon.Get()->GetTransform().LocalEulerAngles().z; }

    Engine::Handle<Engine::GameObject> icon;
};

TEST_F(SceneNavigationTest, WithoutTuningValuesTheMainSceneOpensAfterFiveSecondsAndTwoAndAHalfTurns) {
    RegisterScenes();
    runtime.Scenes().LoadScene(0);
    runtime.RunFrames(2);  // built, then started
    ASSERT_EQ(Active(), "Loading");
    runtime.RunFrames(30);  // half a second: a quarter turn, clockwise
    // A turn in 2 s is 180 degrees a second, so half a second gives 90, and clockwise from 0 that
    // reads 360 - 90 = 270. One frame is 3 degrees, which the tolerance of 3.5 just covers.
    EXPECT_NEAR(IconAngle(), 270, 3.5f);
    // Counts the 2 + 30 frames already run. The wait should end near 2 + 5 * 60 = 302, and the
    // limit of 400 ends the loop if the scene never changes.
    int frames = 32;
    while (Active() == "Loading" && frames < 400) {
        runtime.RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 302, 1) << "5 s of frames after the start";
    ASSERT_TRUE(icon.Get());
    EXPECT_FALSE(icon.Get()->ActiveSelf()) << "the icon is hidden when the wait ends";
    EXPECT_NEAR(IconAngle(), 180, 3.5f) << "stopped where it was: 900 degrees, not back at the start";
    const float stopped = IconAngle();
    runtime.RunFrames(30);
    EXPECT_EQ(IconAngle(), stopped);
}

TEST_F(SceneNavigationTest, WithTuningValuesInTheMainSceneOpensInTheLoadingScenesFirstFrame) {
    RegisterScenes();
    Zumbra::RemoteConfigManager::Load({});
    runtime.Scenes().LoadScene(0);
    runtime.RunFrames(1);
    ASSERT_EQ(Active(), "Loading");
    runtime.RunFrames(1);  // its first frame
    EXPECT_EQ(Active(), "Main");
}

TEST_F(SceneNavigationTest, TheRealLoadingScreenGoesOnToMain) {
    auto& scenes = runtime.Scenes();
    scenes.RegisterScene("Loading", Zumbra::Loading::BuildLoadingScene);
    scenes.RegisterScene("Main", [](Engine::Scene&) {});
    scenes.LoadScene(0);
    // 100 frames are about 1.7 s, well short of the 5 s limit, so the change to Main below comes
    // from the values' arrival.
    runtime.RunFrames(100);
    EXPECT_EQ(Active(), "Loading");
    Zumbra::RemoteConfigManager::Load({});  // the kit has initialised
    runtime.RunFrames(1);
    EXPECT_EQ(Active(), "Main");
}

TEST_F(SceneNavigationTest, ReloadOpensTheLevelSavedByThen) {
    RegisterScenes();
    struct Case {
        const char* outcome;
        int level;  // played next
    };
    // The cases share one run and build on each other from level 1: clearing moves to 2, failing
    // stays on 2, and skipping after a failure moves to 3. Reordering them would change the
    // expected levels.
    const Case cases[] = {{"cleared", 2}, {"failed", 2}, {"skipped", 3}};
    runtime.Scenes().LoadScene("Main");
    runtime.RunFrames(1);
    EXPECT_EQ(PlayData::Instance().PlayingLevel, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        GameEventManager::Notify(GameEvent::Start);
        runtime.RunFrames(1);
        const std::string outcome = c.outcome;
        if (outcome == "cleared") {
            GameEventManager::Notify(GameEvent::Goal);
            GameEventManager::Notify(GameEvent::GameClear);
        } else {
            // Running out of units is how the level is failed here; a frame runs before Skip is
            // sent.
            PlayData::Instance().SetUnitCount(0);
            runtime.RunFrames(1);
            if (outcome == "skipped") GameEventManager::Notify(GameEvent::Skip);
        }
        runtime.RunFrames(61);  // Result
        EXPECT_TRUE(Zumbra::SceneManager::Reload());
        runtime.RunFrames(1);
        EXPECT_EQ(Active(), "Main");
        EXPECT_EQ(PlayData::Instance().PlayingLevel, c.level);
        EXPECT_EQ(Zumbra::SaveData::Level(), c.level);
    }
}

TEST_F(SceneNavigationTest, ASceneThatIsNotThereLeavesTheCurrentOne) {
    RegisterScenes();
    runtime.Scenes().LoadScene("Main");
    runtime.RunFrames(1);
    // RegisterScenes adds only Loading and Main, so both skin scenes are unknown and must report
    // false.
    EXPECT_FALSE(Zumbra::SceneManager::GoToSkinSelect());
    EXPECT_FALSE(Zumbra::SceneManager::GoToSkinUnlock());
    EXPECT_TRUE(Zumbra::SceneManager::GoToMain());
    runtime.RunFrames(1);
    EXPECT_EQ(Active(), "Main");
}

}  // namespace
