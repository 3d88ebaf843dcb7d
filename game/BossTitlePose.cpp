// BossTitlePose: lower on the title, up to its place at Start.
#include "game/BossTitlePose.h"

#include "core/GameEventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Zumbra::Game {

void BossTitlePose::Start() {
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition({0, -drop, 0});
    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .First()
        .Subscribe([this, &t] {
            Engine::Tweens::To([&t] { return t.LocalPosition().y; },
                               [&t](float y) { t.SetLocalPosition({0, y, 0}); }, 0.0f, riseSeconds)
                .SetLink(GetGameObject());
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::Game
