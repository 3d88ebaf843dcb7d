// FinaleScene: the finale's objects in the main scene.
#include "finale/FinaleScene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "finale/PlayerUnitAnimation.h"
#include "finale/PlayerUnitMeshBaker.h"
#include "finale/ResultDirector.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerUnitSkinLoader.h"
#include "game/VirtualCameraManager.h"

namespace Zumbra::Game {

namespace {
// The units' part: the baker of the bite pose, and each unit's finale on the swarm's unit template
// (before the pool clones it, at the flock's start).
void BuildUnitFinale() {
    auto* flock = Engine::Runtime::Current().Scenes().FindObjectOfType<PlayerFlockManager>(false);
    PlayerUnitNode* node = flock ? flock->prefab.Get() : nullptr;
    PlayerUnitSkinLoader* loader = node ? node->GetGameObject().GetComponent<PlayerUnitSkinLoader>() : nullptr;
    if (!loader) return;
    auto& baker = Engine::GameObject::Create("PlayerUnitMeshBaker").AddComponent<PlayerUnitMeshBaker>();
    baker.playerUnitPrefab = loader;
    auto& unit = loader->GetGameObject().AddComponent<PlayerUnitAnimation>();
    unit.skinLoader = loader;
    unit.meshBaker = baker;
}
}  // namespace

void BuildFinale(Engine::Scene&) {
    auto& director = Engine::GameObject::Create("ResultDirector").AddComponent<ResultDirector>();
    director.cameraMgr = Engine::Runtime::Current().Scenes().FindObjectOfType<VirtualCameraManager>(false);
    BuildUnitFinale();
}

}  // namespace Zumbra::Game
