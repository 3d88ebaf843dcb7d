// The swarm's units and the camera rig of the main scene.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"
#include "game/BonusStageParticle.h"
#include "game/EffectTemplate.h"
#include "game/GameCamera.h"
#include "game/MainSceneParts.h"
#include "game/PlayerCollider.h"
#include "game/PlayerLocomotion.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerUnitCount.h"
#include "game/PlayerUnitNode.h"
#include "game/PlayerUnitSkinLoader.h"
#include "game/VirtualCameraManager.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

using Engine::GameObject;

namespace {
// Designer values of the flock. The formation is a ring of half the flock size around the head, plus
// half a metre of jitter: 2.75 m either way, which the head's flying height keeps above the road.
constexpr int StockMax = 300;
constexpr float Space = 0.55f;
constexpr float SpaceZ = 0.04f;
constexpr float FlockSizeMax = 4.5f;
constexpr float UnitSensitivity = 0.25f;
constexpr const char* BonusSparkles = "Effects/BonusSparkles";

// One mosquito: the flock's node, wearing the selected skin (content/Skins/<name>.json, the
// default mosquito when that skin has no model) with its "Fly" animation. The finale adds the unit's
// own part of the goal (finale/FinaleScene).
GameObject& BuildUnitTemplate(Engine::Transform& parent) {
    GameObject& unit = GameObject::Create("Unit", &parent);
    unit.AddComponent<PlayerUnitNode>().sensitivity = UnitSensitivity;
    unit.AddComponent<PlayerUnitSkinLoader>();
    unit.SetActive(false);  // the template rests; the pool clones it
    return unit;
}
// The point the result shot aims at: half way between the swarm and the character's chest, so the
// shot keeps both in frame wherever the swarm stopped across the road.
class FinaleFocus : public Engine::Component {
public:
    Engine::Handle<GameObject> swarm;
    Engine::Handle<GameObject> character;

protected:
    void Update() override {
        const GameObject* s = swarm.Get();
        const GameObject* c = character.Get();
        if (!s || !c) return;
        const Engine::Vector3 chest = c->GetTransform().Position() + Engine::Vector3(0, ChestHeight, 0);
        GetTransform().SetPosition((s->GetTransform().Position() + chest) * 0.5f);
    }

private:
    static constexpr float ChestHeight = 1.3f;  // metres over the character's feet
};
}  // namespace

void BuildSwarmUnits(GameObject& swarm, GameObject& steering, Engine::Physics::BoxCollider&) {
    GameObject& head = GameObject::Create("FlockHead", &steering.GetTransform());
    head.AddComponent<PlayerUnitNode>();
    GameObject& templates = GameObject::Create("Templates", &swarm.GetTransform());
    templates.SetActive(false);
    GameObject& unit = BuildUnitTemplate(templates.GetTransform());

    // Bonus levels: sparkles around the swarm.
    GameObject::Create("BonusEffects", &steering.GetTransform())
        .AddComponent<BonusStageParticle>()
        .particles.push_back(EffectTemplate::Load(BonusSparkles));

    auto& flock = swarm.AddComponent<PlayerFlockManager>();
    flock.collider = swarm.GetComponent<PlayerCollider>();
    flock.prefab = unit.GetComponent<PlayerUnitNode>();
    flock.flockHead = head.GetComponent<PlayerUnitNode>();
    flock.stockMax = StockMax;
    flock.space = Space;
    flock.spaceZ = SpaceZ;
    flock.flockSizeMax = FlockSizeMax;
}

void BuildCameras(GameObject& swarm, GameObject& steering, GameObject& character) {
    GameObject& rig = GameObject::Create("Cameras");
    GameObject& main = GameObject::Create("MainCamera", &rig.GetTransform());
    main.SetTag("MainCamera");
    main.AddComponent<Engine::Camera>();

    auto shot = [&rig, &swarm](const char* name, int priority, Engine::Vector3 offset, float damping) -> GameObject& {
        GameObject& cam = GameObject::Create(name, &rig.GetTransform());
        auto& virtualCamera = cam.AddComponent<Engine::VirtualCamera>();
        virtualCamera.priority = priority;
        virtualCamera.follow = swarm;
        virtualCamera.lookAt = swarm;
        auto& body = cam.AddComponent<Engine::CameraFollowBody>();
        body.followOffset = offset;
        body.zDamping = damping;
        return cam;
    };
    GameObject& run = shot("GameShot", 10, {0, 9, -11}, 0);
    GameObject& bite = shot("BiteShot", 0, {5, 4, -6}, 0.5f);
    GameObject& nets = shot("MultiplierShot", 0, {0, 6, -9}, 0.5f);
    // The result shot stands to the character's right, a little ahead of it and above: its face, its
    // side (where the thinning shows) and the units on its back, with the swarm behind.
    GameObject& result = shot("ResultShot", 0, {2.4f, 1.5f, 1.6f}, 0.5f);
    GameObject& focus = GameObject::Create("FinaleFocus", &rig.GetTransform());
    auto& aim = focus.AddComponent<FinaleFocus>();
    aim.swarm = steering;
    aim.character = character;
    result.GetComponent<Engine::VirtualCamera>()->follow = focus;
    result.GetComponent<Engine::VirtualCamera>()->lookAt = focus;

    auto& manager = rig.AddComponent<VirtualCameraManager>();
    for (GameObject* cam : {&run, &bite, &nets, &result})
        manager.cameras.push_back(cam->GetComponent<Engine::VirtualCamera>());
    auto& gameCamera = run.AddComponent<GameCamera>();
    gameCamera.virtualCamera = run.GetComponent<Engine::VirtualCamera>();

    // The count label floats over the swarm and follows the steering.
    GameObject& label = GameObject::Create("CountLabel", &swarm.GetTransform());
    label.GetTransform().SetLocalPosition({0, 3.0f, 0});  // just over the formation's top
    auto& text = label.AddComponent<WorldText>();
    text.height = 0.8f;
    // Over the gates' labels it crosses on the way, on a plate of its own, so "25" beside a gate's
    // "×2" never reads as one number.
    text.alwaysOnTop = true;
    text.plateColor = {0.05f, 0.03f, 0.08f, 0.55f};
    auto& count = label.AddComponent<PlayerUnitCount>();
    count.countLabel = &text;
    count.target = steering;
    count.gameCamera = &gameCamera;
}

}  // namespace Zumbra::Game
