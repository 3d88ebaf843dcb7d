// BloodDropCollider: one count per drop, then the drop is gone.
#include "game/BloodDropCollider.h"

#include "core/PlayData.h"
#include "core/SaturatingMath.h"
#include "engine/scene/GameObject.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace Zumbra::Game {

void BloodDropCollider::Start() {
    Engine::Physics::Collider* trigger = collider.Get();
    if (!trigger) return;
    trigger->OnTriggerEnterAsObservable()
        .Where([](Engine::Physics::Collider* other) { return other->GetGameObject().CompareTag("Player"); })
        .Subscribe([this] {
            // Destroying ends this subscription at once, so a second "Player" entry in the same
            // step cannot count the drop again.
            if (GetGameObject().IsDestroyed()) return;
            HapticManager::ImpactMedium();
            SoundManager::Play(Sfx::Drop);
            PlayData& play = PlayData::Instance();
            play.SetBloodDropCount(SaturatingMath::Add(play.BloodDropCount(), 1));
            Engine::Destroy(GetGameObject());
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::Game
