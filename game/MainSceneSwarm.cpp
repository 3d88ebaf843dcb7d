// The swarm's units, the camera rig and the finale director of the main scene.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/MeshPart.h"
#include "engine/render/VirtualCamera.h"
#include "finale/ResultDirector.h"
#include "game/GameCamera.h"
#include "game/MainSceneParts.h"
#include "game/PlayerCollider.h"
#include "game/PlayerLocomotion.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerUnitCount.h"
#include "game/PlayerUnitNode.h"
#include "game/VirtualCameraManager.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

using Engine::GameObject;

namespace {
// Designer values of the flock.
constexpr int StockMax = 300;
constexpr float Space = 0.55f;
constexpr float SpaceZ = 0.04f;
constexpr float FlockSizeMax = 4.5f;
constexpr float UnitSensitivity = 0.25f;

// The flight of a unit: three wing beats in half a second (six a second), eased through each
// stroke, and the body bobbing once. Wings hinge at the body and beat about its long axis.
std::shared_ptr<const Engine::AnimationClip> FlyClip() {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->source = "Main: Unit";
    clip->length = 0.5f;
    clip->loop = true;
    clip->smooth = true;
    constexpr float Beat = 0.5f / 3;  // seconds of one stroke down and up
    constexpr float Up = 38, Down = -22;  // degrees above and below level
    Engine::AnimationClip::Curve left{"Model/WingL", {}, {}, {}}, right{"Model/WingR", {}, {}, {}};
    for (int i = 0; i <= 6; ++i) {
        const float t = i * Beat / 2;
        const float lift = i % 2 == 0 ? Up : Down;
        // The left wing reaches out along -x: raising it turns it the negative way about z.
        left.rotation.push_back(Engine::AnimationClip::Key(t, {0, 0, -lift}));
        right.rotation.push_back(Engine::AnimationClip::Key(t, {0, 0, lift}));
    }
    Engine::AnimationClip::Curve body{"Model", {{0, {0, 0, 0}}, {0.25f, {0, 0.035f, 0}}, {0.5f, {0, 0, 0}}}, {}, {}};
    clip->curves = {std::move(left), std::move(right), std::move(body)};
    return clip;
}

// One mosquito: a body, a head, two wings on hinges; drawn by the renderer from these parts, moved
// by its "Fly" animation.
GameObject& BuildUnitTemplate(Engine::Transform& parent) {
    GameObject& unit = GameObject::Create("Unit", &parent);
    unit.AddComponent<PlayerUnitNode>().sensitivity = UnitSensitivity;
    GameObject& model = GameObject::Create("Model", &unit.GetTransform());
    auto node = [](const char* name, Engine::Transform& under, Engine::Vector3 at) -> Engine::Transform& {
        GameObject& n = GameObject::Create(name, &under);
        n.GetTransform().SetLocalPosition(at);
        return n.GetTransform();
    };
    auto part = [&node](const char* name, Engine::Transform& under, Engine::PrimitiveShape shape, Engine::Vector3 at,
                        Engine::Vector3 size, Engine::Color color) {
        Engine::Transform& p = node(name, under, at);
        p.SetLocalScale(size);
        auto& mesh = p.GetGameObject().AddComponent<Engine::MeshPart>();
        mesh.shape = shape;
        mesh.color = color;
    };
    using S = Engine::PrimitiveShape;
    Engine::Transform& body = model.GetTransform();
    part("Body", body, S::Capsule, {0, 0, 0}, {0.12f, 0.12f, 0.45f}, {0.22f, 0.2f, 0.24f, 1});
    part("Head", body, S::Sphere, {0, 0.02f, 0.26f}, {0.14f, 0.14f, 0.14f}, {0.3f, 0.26f, 0.3f, 1});
    const Engine::Color wing{0.85f, 0.9f, 1.0f, 0.6f};
    part("Blade", node("WingL", body, {-0.03f, 0.08f, 0.02f}), S::Box, {-0.14f, 0, 0}, {0.3f, 0.01f, 0.12f}, wing);
    part("Blade", node("WingR", body, {0.03f, 0.08f, 0.02f}), S::Box, {0.14f, 0, 0}, {0.3f, 0.01f, 0.12f}, wing);

    static const std::shared_ptr<const Engine::AnimationClip> fly = FlyClip();
    unit.AddComponent<Engine::Animator>().AddState("Fly", fly);
    unit.SetActive(false);  // the template rests; the pool clones it
    return unit;
}
}  // namespace

void BuildSwarmUnits(GameObject& swarm, GameObject& steering, Engine::Physics::BoxCollider&) {
    GameObject& head = GameObject::Create("FlockHead", &steering.GetTransform());
    head.AddComponent<PlayerUnitNode>();
    GameObject& templates = GameObject::Create("Templates", &swarm.GetTransform());
    templates.SetActive(false);
    GameObject& unit = BuildUnitTemplate(templates.GetTransform());

    auto& flock = swarm.AddComponent<PlayerFlockManager>();
    flock.collider = swarm.GetComponent<PlayerCollider>();
    flock.prefab = unit.GetComponent<PlayerUnitNode>();
    flock.flockHead = head.GetComponent<PlayerUnitNode>();
    flock.stockMax = StockMax;
    flock.space = Space;
    flock.spaceZ = SpaceZ;
    flock.flockSizeMax = FlockSizeMax;
}

void BuildCamerasAndDirector(GameObject& swarm, GameObject& steering) {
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
    GameObject& result = shot("ResultShot", 0, {-6, 3, 4}, 0.5f);

    auto& manager = rig.AddComponent<VirtualCameraManager>();
    for (GameObject* cam : {&run, &bite, &nets, &result})
        manager.cameras.push_back(cam->GetComponent<Engine::VirtualCamera>());
    auto& gameCamera = run.AddComponent<GameCamera>();
    gameCamera.virtualCamera = run.GetComponent<Engine::VirtualCamera>();

    // The count label floats over the swarm and follows the steering.
    GameObject& label = GameObject::Create("CountLabel", &swarm.GetTransform());
    label.GetTransform().SetLocalPosition({0, 1.6f, 0});
    auto& text = label.AddComponent<WorldText>();
    text.height = 0.8f;
    auto& count = label.AddComponent<PlayerUnitCount>();
    count.countLabel = &text;
    count.target = steering;
    count.gameCamera = &gameCamera;

    auto& director = GameObject::Create("ResultDirector").AddComponent<ResultDirector>();
    director.cameraMgr = &manager;
}

}  // namespace Zumbra::Game
