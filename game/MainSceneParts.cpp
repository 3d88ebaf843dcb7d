// The small placement components of the main scene.
#include <algorithm>

#include "core/GameEventManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/Runtime.h"
#include "game/BossSpraySide.h"
#include "game/FollowAlongCourse.h"
#include "game/GoalAnchor.h"

namespace Zumbra::Game {

// The first live object tagged "Goal" in the scene's list decides the position; with none, the
// object stays where it is.
void GoalAnchor::Start() {
    for (const auto& object : Engine::Runtime::Current().Scenes().ActiveScene().Objects()) {
        if (object->IsDestroyed() || !object->CompareTag("Goal")) continue;
        GetTransform().SetPosition(object->GetTransform().Position() + offset);
        return;
    }
}

void FollowAlongCourse::LateUpdate() {
    const Engine::GameObject* t = target.Get();
    if (!t) return;
    // The offset lies along the world axes, whatever way the target faces: a target at height 3.05
    // and z 50, with height 3 and ahead 16, gives 6.05 and 66.
    GetTransform().SetPosition(t->GetTransform().Position() + Engine::Vector3(0, height, ahead));
}

void BossSpraySide::OnCreate() {
    auto place = [this](float x) {
        Engine::Vector3 p = GetTransform().LocalPosition();
        // Only x changes, so the height and depth given to the spray by BuildBoss survive each
        // switch of side.
        p.x = x;
        GetTransform().SetLocalPosition(p);
    };
    GameEventManager::OnReceivedAsObservable(GameEvent::BossLeftAttack)
        .Subscribe([this, place] { place(-sideX); })
        .AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(GameEvent::BossRightAttack)
        .Subscribe([this, place] { place(sideX); })
        .AddTo(Disposables());
}

}  // namespace Zumbra::Game
