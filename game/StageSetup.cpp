// StageSetup: the bonus look on the ground and the goal nets' manager.
#include "game/StageSetup.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "core/StageRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/MultiplierNet.h"
#include "game/MultiplierNetManager.h"

namespace Zumbra::Game {

// Sets up a loaded stage in two independent steps. First each ground renderer gets a StageRenderer
// on its own object, then, if the goal-net stage is enabled, the nets are collected, sorted and
// handed to one manager. Both steps search from this object downwards, so the stage's objects have
// to be in place before this runs.
void StageSetup::Start() {
    DressGround();
    if (MultiplierNetManager::IsStageEnabled()) BuildGoalNets();
}

void StageSetup::DressGround() {
    std::vector<Engine::MeshRenderer*> renderers;
    GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(renderers, true);
    // The list is complete before the first StageRenderer is added, so adding components cannot
    // disturb the search.
    for (Engine::MeshRenderer* renderer : renderers) {
        if (renderer->sharedMaterial != GroundMaterial) continue;
        auto& look = renderer->GetGameObject().AddComponent<StageRenderer>();
        look.renderer = renderer;
        look.bonusMaterial = BonusMaterial;
    }
}

void StageSetup::BuildGoalNets() {
    if (MultiplierNetManager::Instance()) return;  // the stage placed its own
    std::vector<MultiplierNet*> found;
    GetGameObject().GetComponentsInChildren<MultiplierNet>(found, true);
    // Nets at z 12, 4 and 8 end up as 4, 8, 12; nets with equal z keep the order in which they
    // were found.
    std::stable_sort(found.begin(), found.end(), [](const MultiplierNet* a, const MultiplierNet* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    MultiplierNetManagerSettings row;
    for (MultiplierNet* net : found)
        row.nets.emplace_back(*net);
    // The emptiness test comes first because front() on an empty vector is undefined.
    Engine::Transform* parent = found.empty() ? nullptr : found.front()->GetTransform().Parent();
    if (!parent) {
        spdlog::warn("Content: {}: the goal-net stage is on but the stage has no goal nets; an empty row ends it",
                     GetGameObject().Name());
        Engine::GameObject::Create("GoalNets", &GetTransform()).AddComponent<MultiplierNetManager>(std::move(row));
        return;
    }
    parent->GetGameObject().AddComponent<MultiplierNetManager>(std::move(row));
}

}  // namespace Zumbra::Game
