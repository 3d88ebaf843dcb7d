// PlayerUnitMeshBaker: the bite pose of the selected skin, baked off screen over a few frames.
#include "finale/PlayerUnitMeshBaker.h"

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/render/PoseBake.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "finale/PlayerUnitAnimation.h"

namespace Zumbra::Game {

using Engine::GameObject;

void PlayerUnitMeshBaker::Start() {
    Engine::Tasks::Start(*this, Bake());
}

void PlayerUnitMeshBaker::RemapReferences(const Engine::CloneMap& map) {
    playerUnitPrefab.Remap(map);
}

GameObject* PlayerUnitMeshBaker::Duplicate() const {
    GameObject* source = _bakedMeshObj.Get();
    return source ? &Engine::Instantiate(*source) : nullptr;
}

Engine::Tasks::Task<> PlayerUnitMeshBaker::Bake() {
    PlayerUnitSkinLoader* prefab = playerUnitPrefab.Get();
    if (!prefab) co_return;  // no units to dress
    GameObject& unit = Engine::Instantiate(prefab->GetGameObject());
    unit.SetName("BakeUnit");
    unit.GetTransform().SetPosition(Offset());
    unit.GetTransform().SetRotation(Engine::Math::Identity());
    // The posed copy only shows the skin: it takes no part in the finale.
    if (auto* finale = unit.GetComponent<PlayerUnitAnimation>()) finale->SetEnabled(false);
    unit.SetActive(true);
    // The waits' predicates capture only `this`: g++ 12 may destroy a captured handle twice across
    // a suspension, so the handles live in members.
    _posed = unit;
    auto* loader = unit.GetComponent<PlayerUnitSkinLoader>();
    co_await Engine::Tasks::WaitUntil([this] {
        const GameObject* posed = _posed.Get();
        return !posed || posed->GetComponent<PlayerUnitSkinLoader>()->IsLoaded();
    });
    if (!_posed.Get()) co_return;

    // Animators here advance whether or not a camera sees them, so the pose at (-1000, -1000,
    // -1000) moves as it would in view.
    GameObject& skin = *loader->Skin();
    _posedAnimator = skin.GetComponent<Engine::Animator>();
    co_await Engine::Tasks::NextFrame();
    if (Engine::Animator* a = _posedAnimator.Get(); a && a->HasState("Bite")) {
        a->Play("Bite");
        co_await Engine::Tasks::NextFrame();
        co_await Engine::Tasks::WaitUntil([this] {
            const Engine::Animator* a = _posedAnimator.Get();
            return !a || a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
        });
    } else {
        spdlog::error("Content: {}: the skin has no \"Bite\" state; biting units keep its resting pose",
                      loader->LoadedAddress());
    }
    if (!_posed.Get() || !loader->IsLoaded()) co_return;

    GameObject& root = GameObject::Create("BakedMesh");
    root.GetTransform().SetPosition(Offset());
    Engine::BakePose(*loader->Skin(), root.GetTransform());
    root.SetActive(false);  // the template is copied, never drawn
    _bakedMeshObj = root;
    Engine::Destroy(unit);
}

}  // namespace Zumbra::Game
