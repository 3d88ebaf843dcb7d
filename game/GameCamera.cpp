// GameCamera: depth damping by swarm size.
#include "game/GameCamera.h"

#include <algorithm>

#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "engine/rx/Watch.h"
#include "engine/tween/Tweens.h"

namespace Zumbra::Game {

namespace {

constexpr float DampingPerUnit = 0.0075f;
constexpr float DampingMax = 1.5f;
constexpr float DampingSeconds = 0.3f;

}  // namespace

float GameCamera::DampingFor(int unitCount) {
    return std::clamp(static_cast<float>(unitCount - 1) * DampingPerUnit, 0.0f, DampingMax);
}

void GameCamera::OnCreate() {
    FindTransposer();
}

void GameCamera::FindTransposer() {
    if (_transposer) return;
    if (Engine::VirtualCamera* camera = virtualCamera.Get()) _transposer = camera->FollowBody();
}

void GameCamera::Start() {
    FindTransposer();  // content may name a camera whose body is added after this component
    if (!RemoteConfigManager::IsGameCameraDampingEnabled()) return;
    Engine::Rx::ObserveEveryValueChanged(*this, [] { return PlayData::Instance().UnitCount(); })
        .Subscribe([this](int count) {
            _tween.Kill();
            Engine::CameraFollowBody* body = _transposer.Get();
            if (!body) return;
            // Linked to the body's object, so the raw pointer is never used after it is gone.
            _tween =
                Engine::Tweens::To([body] { return body->zDamping; }, [body](float v) { body->zDamping = v; },
                                   DampingFor(count), DampingSeconds)
                    .SetLink(body->GetGameObject());
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::Game
