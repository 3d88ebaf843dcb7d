// MainScene: the objects of a level's main scene and the designer values that place them.
#include "game/MainScene.h"

#include "core/BackgroundLoader.h"
#include "core/CharacterLoader.h"
#include "core/GameEventManager.h"
#include "game/GameInitializer.h"
#include "core/StageLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformPath.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "game/BossSpray.h"
#include "game/BossSpraySide.h"
#include "game/BossTitlePose.h"
#include "game/GateLook.h"
#include "game/CourseComponents.h"
#include "game/CoursePath.h"
#include "game/FollowAlongCourse.h"
#include "game/GimmickCalculator.h"
#include "game/GoalAnchor.h"
#include "game/PlayerCollider.h"
#include "game/PlayerLocomotion.h"
#include "game/StageSetup.h"
#include "game/MainSceneParts.h"
#include "game/SwarmComponents.h"
#include "game/SwarmSounds.h"

namespace Zumbra::Game {

using Engine::GameObject;
using Engine::Vector3;

void RegisterGameComponents() {
    Engine::Physics::RegisterPhysicsComponents();
    RegisterCourseComponents();
    RegisterSwarmComponents();
}

namespace {

// The boss of a boss level: it flies ahead of the swarm and sprays one side of the course. Its look,
// its animations and its spray effect are content (Models/Boss); without that file it still
// attacks, unseen, on a timing-only animator.
void BuildBoss(GameObject& swarm) {
    GameObject& boss = GameObject::Create("Boss");
    auto& follow = boss.AddComponent<FollowAlongCourse>();
    follow.target = swarm;
    follow.ahead = 16;
    follow.height = 3;

    Engine::Animator* animator = nullptr;
    GameObject* effect = nullptr;
    const Engine::AssetHandle look = Engine::Addressables::Load<Engine::ObjectTemplate>("Models/Boss");
    if (auto model = look.Get<Engine::ObjectTemplate>()) {
        // The model hangs from a node of its own, lower while the title is up (BossTitlePose).
        GameObject& hanger = GameObject::Create("Look", &boss.GetTransform());
        hanger.AddComponent<BossTitlePose>();
        GameObject& instance = model->Instantiate(&hanger.GetTransform());
        animator = instance.GetComponent<Engine::Animator>();
        if (Engine::Transform* spray = Engine::TransformPath::Find(instance.GetTransform(), "Body/Nozzle/Spray"))
            effect = &spray->GetGameObject();
    }
    if (!animator) {
        animator = &boss.AddComponent<Engine::Animator>();
        animator->AddState("Move", 2.0f, true);
        animator->AddState("Left", 1.0f, false);
        animator->AddState("Right", 1.0f, false);
    }
    if (!effect) effect = &GameObject::Create("SprayEffect", &boss.GetTransform());
    effect->SetActive(false);

    // The dangerous part of the spray, back where the swarm flies; a gimmick that costs units.
    GameObject& spray = GameObject::Create("Spray", &boss.GetTransform());
    spray.SetTag("Gimmick");
    spray.GetTransform().SetLocalPosition({0, -3, -follow.ahead});
    auto& box = spray.AddComponent<Engine::Physics::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({4.8f, 4, 5});
    spray.AddComponent<GimmickCalculator>(CalcType::Subtraction, 3);
    spray.AddComponent<BossSpraySide>();
    spray.SetActive(false);

    auto& bossSpray = boss.AddComponent<BossSpray>();
    bossSpray.animator = animator;
    bossSpray.sprayParticle = *effect;
    bossSpray.collider = &box;
}

}  // namespace

std::string StageProblem(GameObject& stage) {
    const CoursePath* course = stage.GetComponentInChildren<CoursePath>(true);
    if (!course) return "no usable CoursePath";
    if (!(course->Path().Length() > 0)) return "its CoursePath has no length";
    return {};
}

void BuildMainScene(Engine::Scene&) {
    // First: the lifecycle opens the level (and sets the run state the others read).
    GameObject::Create("GameInitializer").AddComponent<GameInitializer>();

    GameObject& stage = GameObject::Create("Stage");
    stage.AddComponent<StageLoader>(StageProblem);
    stage.AddComponent<StageSetup>();  // after the loader: the bonus look and the goal nets' manager
    auto& gateLook = stage.AddComponent<GateLook>();  // over the boss, hidden once passed
    GameObject::Create("Background").AddComponent<BackgroundLoader>();
    GameObject& character = GameObject::Create("Character");
    // Just beyond where the swarm glides to a stop, so the spread swarm closes round the character.
    character.AddComponent<GoalAnchor>().offset = {0, 0, SwarmSettings::Overrun + 0.5f};
    character.AddComponent<CharacterLoader>();

    // The swarm: the root follows the path on a kinematic body; "Steering" carries the sideways offset
    // and everything that moves with it: the contact box and the units.
    GameObject& swarm = GameObject::Create("Swarm");
    swarm.GetTransform().SetPosition({0, SwarmSettings::FlyHeight, 0});
    auto& body = swarm.AddComponent<Engine::Physics::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    GameObject& steering = GameObject::Create("Steering", &swarm.GetTransform());
    GameObject& boxObject = GameObject::Create("Box", &steering.GetTransform());
    boxObject.SetTag("Player");
    const float boxLift = SwarmSettings::BoxCentreHeight - SwarmSettings::FlyHeight;
    boxObject.GetTransform().SetLocalPosition({0, boxLift, 0});
    auto& box = boxObject.AddComponent<Engine::Physics::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({1, SwarmSettings::BoxHeight, SwarmSettings::BoxDepth});

    auto& locomotion = swarm.AddComponent<PlayerLocomotion>();
    locomotion.rigidbody = &body;
    locomotion.horizontalLocomotion = steering;
    locomotion.sensitivity = SwarmSettings::SteeringSensitivity;
    locomotion.limit = SwarmSettings::SteeringLimit;
    locomotion.overrun = SwarmSettings::Overrun;
    swarm.AddComponent<PlayerCollider>(ComponentRef<Engine::Physics::BoxCollider>(&box),
                                       ComponentRef<PlayerLocomotion>(&locomotion), EffectTemplate::Load("Effects/Drop"));
    BuildSwarmUnits(swarm, steering, box);
    gateLook.swarm = swarm;
    steering.AddComponent<SwarmSounds>();  // the buzz follows the swarm sideways

    BuildBoss(swarm);
    BuildCameras(swarm, steering, character);
}

}  // namespace Zumbra::Game
