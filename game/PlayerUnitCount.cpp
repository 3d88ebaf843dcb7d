// PlayerUnitCount: the count label's text, visibility and placement.
#include "game/PlayerUnitCount.h"

#include <charconv>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/rx/Watch.h"
#include "engine/time/Time.h"

namespace Zumbra::Game {

namespace {
// Counted in rendered frames, not time: about half a second at 60 frames per second.
constexpr std::int64_t CameraSearchFrames = 30;
}  // namespace

void PlayerUnitCount::Start() {
    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .Subscribe([this] { GetGameObject().SetActive(true); })
        .AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable({GameEvent::Goal, GameEvent::GameOver})
        .Subscribe([this] { GetGameObject().SetActive(false); })
        .AddTo(Disposables());
    Engine::Rx::ObserveEveryValueChanged(*this, [] { return PlayData::Instance().UnitCount(); })
        .Subscribe([this](int count) {
            WorldText* label = countLabel.Get();
            if (!label) return;
            // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out
            // of room and its error code is not checked. No terminator is written, hence the end
            // pointer.
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
            label->text.assign(digits, end);  // short enough to stay inside the string: no allocation
        })
        .AddTo(Disposables());
    // Hidden only after the subscriptions exist, since the Start handler above is what shows the
    // label again.
    GetGameObject().SetActive(false);
}

void PlayerUnitCount::Update() {
    Engine::Transform& self = GetTransform();
    if (Engine::GameObject* followed = target.Get()) {
        Engine::Vector3 p = self.LocalPosition();
        p.x = followed->GetTransform().LocalPosition().x * sensitivity;
        self.SetLocalPosition(p);
    }
    // The search walks the scene, so a missing camera is looked for again only now and then.
    if (!_camera && Engine::Time::FrameCount() >= _nextCameraSearch) {
        _camera = Engine::Camera::Main();
        // After a miss at frame 100 the next search is at frame 130.
        _nextCameraSearch = Engine::Time::FrameCount() + CameraSearchFrames;
    }
    if (const Engine::Camera* camera = _camera.Get()) {
        const Engine::Vector3 forward = camera->GetTransform().Forward();
        // Looking along the camera's forward, not at the camera, keeps the label parallel to the
        // view plane even off centre.
        self.LookAt(self.Position() + forward);
    }
    if (const GameCamera* cam = gameCamera.Get()) {
        const float damping = cam->ZDamping();
        // A damping of 0.5 gives a scale of 1.25; at zero or below, the last scale stays.
        if (damping > 0) self.SetLocalScale(Engine::Vector3(1 + damping * 0.5f));
    }
}

}  // namespace Zumbra::Game
