// What a level sounds like around the swarm: the moments of the bus each with its effect, the
// background's loop, and the buzz that follows the unit count and the swarm's place on screen,
// silent once the swarm is gone.
#include <gtest/gtest.h>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/SwarmSounds.h"
#include "tests/support/GameFixture.h"

namespace {

using Engine::Audio;
using Engine::GameObject;
using Zumbra::GameEvent;
using Zumbra::GameEventManager;
using Zumbra::PlayData;
using Zumbra::Game::SwarmSounds;

struct SwarmSoundsTest : GameFixture {
    // The main camera at the origin looking down +z, 60 degrees high.
    Engine::Camera& MainCamera() {
        GameObject& eye = GameObject::Create("MainCamera");
        eye.SetTag("MainCamera");
        return eye.AddComponent<Engine::Camera>();
    }
};

TEST_F(SwarmSoundsTest, ScreenPanAcrossTheView) {
    Engine::Camera& camera = MainCamera();
    const float aspect = 9.0f / 16.0f;
    const float edge = 10 * std::tan(glm::radians(30.0f)) * aspect;  // half the view's width 10 m ahead
    const struct {
        Engine::Vector3 at;
        float pan;
    } cases[] = {
        {{0, 0, 10}, 0},       {{edge, 0, 10}, 1},         {{-edge / 2, 3, 10}, -0.5f},
        {{5 * edge, 0, 10}, 1},  // off screen: held at the edge
        {{3, 0, -10}, 0},        // behind the camera
        {{3, 0, 0}, 0},          // beside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.z);
        EXPECT_NEAR(SwarmSounds::ScreenPan(camera, aspect, c.at), c.pan, 1e-4f);
    }
}

TEST_F(SwarmSoundsTest, TheBusMomentsTheMusicAndTheBuzz) {
    MainCamera();
    PlayData::Instance().PlayingLevel = 1;
    PlayData::Instance().SetUnitCount(40);
    GameObject& swarm = GameObject::Create("Steering");
    swarm.GetTransform().SetPosition({-1, 0, 10});
    swarm.AddComponent<SwarmSounds>();
    runtime.RunFrames(1);
    EXPECT_EQ(Audio::Music(), "Music/Background001");
    EXPECT_EQ(Audio::Buzz().units, 40);
    EXPECT_LT(Audio::Buzz().pan, 0) << "left of the middle";

    const std::pair<GameEvent, const char*> cues[] = {
        {GameEvent::Start, "Tap"},          {GameEvent::BossLeftAttack, "Spray"}, {GameEvent::BossRightAttack, "Spray"},
        {GameEvent::Bite, "Bite"},          {GameEvent::Slap, "Slap"},            {GameEvent::GameClear, "LevelClear"},
        {GameEvent::GameOver, "LevelFailed"},
    };
    for (const auto& [event, effect] : cues) {
        SCOPED_TRACE(effect);
        GameEventManager::Notify(event);
        ASSERT_FALSE(Audio::HeardEffects().empty());
        EXPECT_EQ(Audio::HeardEffects().back().name, effect);
    }
    EXPECT_EQ(Audio::HeardEffects().size(), std::size(cues)) << "one effect a moment";

    PlayData::Instance().SetUnitCount(300);
    swarm.GetTransform().SetPosition({1, 0, 10});
    runtime.RunFrames(1);
    EXPECT_EQ(Audio::Buzz().units, 300);
    EXPECT_GT(Audio::Buzz().pan, 0);
    Engine::Destroy(swarm);
    runtime.RunFrames(1);
    EXPECT_EQ(Audio::Buzz().units, 0) << "no swarm, no buzz";
}

}  // namespace
