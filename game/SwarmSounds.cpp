// SwarmSounds: the bus's effects, the music and the buzz of each frame.
#include "game/SwarmSounds.h"

#include <algorithm>
#include <cmath>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "services/SoundManager.h"

namespace Zumbra::Game {

// Drives SoundManager from the component's life cycle. Start begins the music and ties game events
// to effects, LateUpdate sends the unit count and pan of the buzz each frame, and OnDestroy
// replaces them with a default value. ScreenPan supplies the pan by projecting a point onto the
// camera's view.
float SwarmSounds::ScreenPan(const Engine::Camera& camera, float aspect, const Engine::Vector3& world) {
    const Engine::Transform& eye = camera.GetTransform();
    const Engine::Vector3 d = world - eye.Position();
    const float ahead = glm::dot(d, eye.Forward());
    // Written as a negated comparison so that NaN also ends here.
    if (!(ahead > 1e-3f)) return 0;
    // With a field of view of 90 degrees, aspect 0.5 and a point 10 ahead, the half width is 10 *
    // 1 * 0.5 = 5, so 2.5 to the right gives a pan of 0.5.
    const float halfWidth = ahead * std::tan(glm::radians(camera.fieldOfView) * 0.5f) * std::max(aspect, 1e-3f);
    const float pan = glm::dot(d, eye.Right()) / halfWidth;
    // The finite test is needed because clamp would pass NaN through.
    return std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

void SwarmSounds::Start() {
    SoundManager::PlayBackgroundMusic(PlayData::Instance().BackgroundID());
    const std::pair<GameEvent, Sfx> cues[] = {
        {GameEvent::Start, Sfx::Tap},           {GameEvent::BossLeftAttack, Sfx::Spray},
        {GameEvent::BossRightAttack, Sfx::Spray}, {GameEvent::Bite, Sfx::Bite},
        {GameEvent::Slap, Sfx::Slap},           {GameEvent::GameClear, Sfx::LevelClear},
        {GameEvent::GameOver, Sfx::LevelFailed},
    };
    // Each handler copies its effect, since the local table is gone by the time an event arrives.
    for (const auto& [event, effect] : cues)
        GameEventManager::OnReceivedAsObservable(event)
            .Subscribe([effect = effect] { SoundManager::Play(effect); })
            .AddTo(Disposables());
}

void SwarmSounds::LateUpdate() {
    float pan = 0;
    if (const Engine::Camera* camera = _camera.Get()) {
        const Engine::Vector2 screen = Engine::Application::Current().ScreenSize();
        const float aspect = screen.y > 0 ? screen.x / screen.y : 9.0f / 16.0f;
        pan = ScreenPan(*camera, aspect, GetTransform().Position());
    }
    SoundManager::SetBuzz({PlayData::Instance().UnitCount(), pan});
}

void SwarmSounds::OnDestroy() { SoundManager::SetBuzz({}); }

}  // namespace Zumbra::Game
