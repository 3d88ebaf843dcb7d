// The run camera's damping by swarm size, the shot switch, the count label over the swarm and the
// bonus-level props.
#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"
#include "game/ActiveOnlyBonusLevel.h"
#include "game/BonusStageParticle.h"
#include "game/GameCamera.h"
#include "game/PlayerUnitCount.h"
#include "game/VirtualCameraManager.h"
#include "game/WorldText.h"
#include "tests/game/SwarmFixture.h"

namespace {

using namespace SwarmTest;

// A rig with a follow body and a separate object holding the GameCamera under test. The two are
// joined only by the VirtualCamera passed to its constructor, so the camera has to reach the
// damping through the rig.
struct GameCameraTest : SwarmFixture {
    GameCameraTest() {
        GameObject& rig = GameObject::Create("RunCamera");
        rig.AddComponent<VirtualCamera>();
        body = &rig.AddComponent<CameraFollowBody>();
        // A start value that matches no target used below, so a tween that never ran, or one that
        // jumped straight to its end, can be told apart from one on its way.
        body->zDamping = 0.2f;
        camera =
            &GameObject::Create("GameCamera").AddComponent<GameCamera>(rig.GetComponent<VirtualCamera>());
    }
    CameraFollowBody* body;
    GameCamera* camera;
};

TEST_F(GameCameraTest, DampingGrowsWithTheSwarmUpTo201Units) {
    struct Case {
        int units;
        float damping;
    };
    // Each unit after the first adds 0.0075, so 101 units give 100 * 0.0075 = 0.75 and 201 give
    // 1.5, the ceiling that 500 also gets. Zero units would come out negative and is held at 0.
    for (const Case c :
         {Case{1, 0}, Case{0, 0}, Case{101, 0.75f}, Case{201, 1.5f}, Case{500, 1.5f}, Case{2, 0.0075f}}) {
        SetUnits(c.units);
        Frames(19);  // 0.317 s: past the 0.3 s tween
        EXPECT_FLOAT_EQ(camera->ZDamping(), c.damping) << c.units << " units";
        // The pure formula is checked beside the tweened value, so a failure shows whether the
        // target or the tween is wrong.
        EXPECT_FLOAT_EQ(GameCamera::DampingFor(c.units), c.damping);
    }
}

TEST_F(GameCameraTest, TheFirstObservationTweensFromTheCurrentDampingOverAThirdOfASecond) {
    SetUnits(101);
    Frames(1);  // Start: the current count is the first observation
    // Strictly between start and target after one frame: the tween has begun from 0.2 and has not
    // snapped to 0.75.
    EXPECT_GT(camera->ZDamping(), 0.2f);
    EXPECT_LT(camera->ZDamping(), 0.75f);
    Frames(16);  // 0.283 s
    EXPECT_LT(camera->ZDamping(), 0.75f);
    // Frame 19 is at 0.317 s, the first check here that falls beyond the 0.3 s tween; the one
    // before, at frame 17, was still inside it.
    Frames(2);
    EXPECT_FLOAT_EQ(camera->ZDamping(), 0.75f);
}

TEST_F(GameCameraTest, QuickChangesLeaveOneTweenAimedAtTheLatestCount) {
    SetUnits(1);
    // 20 frames are 0.333 s, enough for the tween of the first observation to end, so the counts
    // below start from zero.
    Frames(20);
    ASSERT_EQ(runtime.Tweens().TweenCount(), 0);
    for (int units : {301, 101, 41, 201, 61}) {
        SetUnits(units);
        // Two frames are far shorter than a tween, so each change arrives while the last tween
        // still runs. If the old one were not replaced, the count would climb to 2 and beyond.
        Frames(2);
        EXPECT_EQ(runtime.Tweens().TweenCount(), 1) << "after " << units;
    }
    // With the two frames in the loop this makes 20 since the last change. The target is that of
    // 61 units: 60 * 0.0075 = 0.45.
    Frames(18);
    EXPECT_FLOAT_EQ(camera->ZDamping(), 0.45f);
    EXPECT_EQ(runtime.Tweens().TweenCount(), 0);
}

// Two ways to have no follow body: a virtual camera without one, and no virtual camera at all.
// Both must report 0 and survive a change of count, although 150 units would otherwise ask for
// 1.1175.
TEST_F(GameCameraTest, ACameraWithoutAFollowBodyHasNoDamping) {
    GameObject& still = GameObject::Create("Still");
    auto& fixed = GameObject::Create("Fixed").AddComponent<GameCamera>(&still.AddComponent<VirtualCamera>());
    SetUnits(150);
    Frames(20);
    EXPECT_EQ(fixed.ZDamping(), 0);
    GameCamera& none = GameObject::Create("None").AddComponent<GameCamera>();
    Frames(1);
    EXPECT_EQ(none.ZDamping(), 0);
}

TEST(VirtualCameraManagerTest, SwitchGivesExactlyOneCameraTheTopPriority) {
    Runtime rt;
    auto& manager = GameObject::Create("Cameras").AddComponent<VirtualCameraManager>();
    std::vector<VirtualCamera*> cameras;
    // The order must match the values of CameraType, because the check below turns the type into
    // an index into this list.
    for (const char* name : {"Game", "Bite", "Multiplier", "Result"}) {
        cameras.push_back(&GameObject::Create(name).AddComponent<VirtualCamera>());
        manager.cameras.emplace_back(cameras.back());
    }
    cameras[0]->priority = 99;  // the run shot, as the content starts it
    using Type = VirtualCameraManager::CameraType;
    // The first switch leaves Game, so its 99 must be taken away as well as given to another; the
    // last one returns to it.
    for (Type type : {Type::Bite, Type::Result, Type::Multiplier, Type::Game}) {
        manager.Switch(type);
        for (std::size_t i = 0; i < cameras.size(); ++i)
            EXPECT_EQ(cameras[i]->priority, i == static_cast<std::size_t>(type) ? 99 : 0)
                << "camera " << i << " after switching to " << static_cast<int>(type);
    }
}

// The label over the swarm.
struct PlayerUnitCountTest : GameCameraTest {
    PlayerUnitCountTest() {
        steering = &GameObject::Create("Horizontal");
        GameObject& labelObject = GameObject::Create("Count");
        // The height of 2 is checked later, to show that following the steering leaves y alone.
        labelObject.GetTransform().SetLocalPosition(Vector3(0, 2, 1));
        text = &labelObject.AddComponent<WorldText>();
        label = &labelObject.AddComponent<PlayerUnitCount>();
        label->countLabel = text;
        label->target = steering;
        label->sensitivity = 0.5f;
        label->gameCamera = camera;
        // The label is given no reference to this camera; the tag marks it as the main one. It has
        // the same pitch as the rig, so the facing expected of the label is the same before and
        // after the rig drives it.
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        // The run shot looks down the course; the rig puts the real camera there every frame.
        body->GetTransform().SetEulerAngles(Vector3(30, 0, 0));
        eye.GetTransform().SetEulerAngles(Vector3(30, 0, 0));
    }
    bool Shown() const { return label->GetGameObject().ActiveSelf(); }

    GameObject* steering;
    WorldText* text;
    PlayerUnitCount* label;
};

TEST_F(PlayerUnitCountTest, HiddenBeforeStartShownDuringTheRunHiddenAtTheEnd) {
    // The second round starts from the label hidden by the first ending, so it also proves that a
    // later Start shows it again.
    for (GameEvent end : {GameEvent::Goal, GameEvent::GameOver}) {
        SCOPED_TRACE(std::string(ToString(end)));
        Frames(2);
        EXPECT_FALSE(Shown()) << "hidden before Start";
        Publish(GameEvent::Start);
        // No frame runs between the event and the check: the label has to switch inside the
        // publish itself.
        EXPECT_TRUE(Shown());
        Frames(2);
        Publish(end);
        EXPECT_FALSE(Shown());
        Frames(2);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(PlayerUnitCountTest, ShowsTheCountAndFollowsTheSteeringFacingTheCamera) {
    SetUnits(12);
    Frames(1);
    EXPECT_EQ(text->text, "12") << "the first observation, while still hidden";
    Publish(GameEvent::Start);
    SetUnits(1234567);
    steering->GetTransform().SetLocalPosition(Vector3(1.6f, 0, 0));
    Frames(1);
    EXPECT_EQ(text->text, "1234567");
    const Transform& t = label->GetTransform();
    // The steering's x times the sensitivity: 1.6 * 0.5 = 0.8.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.8f);
    EXPECT_EQ(t.LocalPosition().y, 2) << "only x follows";
    // The label takes the camera's own forward direction and does not point at its position, so it
    // stays parallel to the screen wherever the swarm steers.
    const Vector3 eyeForward = Math::Euler(Vector3(30, 0, 0)) * Vector3(0, 0, 1);
    EXPECT_NEAR(glm::length(t.Forward() - eyeForward), 0, 1e-5f);
    SetUnits(0);
    Frames(1);
    EXPECT_EQ(text->text, "0");
}

TEST_F(PlayerUnitCountTest, GrowsWithTheCameraDampingAndKeepsItsScaleWhenThereIsNone) {
    // Overrides the fixture's 0.2. With a target of 0 as well, the damping stays at 0 throughout,
    // even while the tween runs.
    body->zDamping = 0;
    SetUnits(1);  // aimed at 0: the label keeps its designed scale
    // Not 1, so a label that reset its scale when there is no damping would be caught.
    label->GetTransform().SetLocalScale(Vector3(0.8f));
    Frames(1);
    Publish(GameEvent::Start);
    Frames(30);
    EXPECT_EQ(label->GetTransform().LocalScale(), Vector3(0.8f));

    SetUnits(201);  // damping 1.5: scale 1.75
    Frames(30);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1.75f);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().z, 1.75f);
}

// Bonus-level dressing.
struct BonusPropsTest : SwarmFixture {
    static void SetBonus(bool bonus) { PlayData::Instance().IsBonusLevel = bonus; }
    static EffectTemplate Sparkle() {
        // Built from inline JSON holding just a name, so no effect file is needed.
        return EffectTemplate(
            ObjectTemplate::FromContent("Effects/Sparkle", nlohmann::json{{"name", "Sparkle"}}));
    }
};

TEST_F(BonusPropsTest, BonusOnlyObjectsFollowTheFlagEvenWhileHidden) {
    SetBonus(true);
    GameObject& arch = GameObject::Create("BonusArch");
    arch.AddComponent<ActiveOnlyBonusLevel>();
    EXPECT_TRUE(arch.ActiveSelf());
    GameObject& sign = GameObject::Create("BonusSign");
    // The flag changes after the arch was set up and before the sign gets its component. The sign
    // must see false at once, while the arch waits for the next frame.
    SetBonus(false);
    sign.AddComponent<ActiveOnlyBonusLevel>();
    EXPECT_FALSE(sign.ActiveSelf()) << "the first observation, at creation";

    Frames(1);
    EXPECT_FALSE(arch.ActiveSelf()) << "declined: hidden within a frame";
    SetBonus(true);
    Frames(1);
    EXPECT_TRUE(arch.ActiveSelf()) << "still watched while inactive";
    EXPECT_TRUE(sign.ActiveSelf());
}

TEST_F(BonusPropsTest, EffectsAreMadeOnceAtTheStartOfABonusLevelAndStay) {
    for (bool bonus : {true, false}) {
        SetBonus(bonus);
        GameObject& stage = GameObject::Create("Stage");
        // The empty third template must be skipped: three entries, two children.
        stage.AddComponent<BonusStageParticle>().particles = {Sparkle(), Sparkle(), EffectTemplate()};
        Frames(1);
        EXPECT_EQ(stage.GetTransform().ChildCount(), bonus ? 2u : 0u) << "bonus " << bonus;
        // Flipping the flag after the start tests both directions: made effects stay, and a level
        // that began as normal gains none.
        SetBonus(!bonus);
        Frames(2);
        EXPECT_EQ(stage.GetTransform().ChildCount(), bonus ? 2u : 0u) << "never checked again";
        // The stage has to be gone before the next round changes the flag and makes another.
        Destroy(stage);
        Frames(1);
    }
}

}  // namespace
