// PlayerLocomotion: path following per physics step, steering per frame, the goal glide and the
// flight at the goal nets.
#include "game/PlayerLocomotion.h"

#include <algorithm>

#include "core/AppConst.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneObjectExtensions.h"
#include "engine/path/BezierPath.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/CoursePath.h"
#include "game/MultiplierNetManager.h"

namespace Zumbra::Game {

namespace {

constexpr float GoalGlideSeconds = 0.8f;
constexpr float NetFlightDelaySeconds = 0.7f;  // game time from MultiplierStart

bool IsBossLevel() {
    const int areaMax = AppConst::AreaMax();
    // The guard keeps the modulo below from dividing by zero; with no areas, no level counts as a
    // boss level.
    if (areaMax <= 0) return false;
    // The level is shifted to a zero-based index that wraps over the areas: with 5 areas, levels 1
    // to 5 give 0 to 4, and level 6 gives 0 again.
    return PlayData::CheckBossLevelByAreaIndex((PlayData::Instance().PlayingLevel - 1) % areaMax);
}

}  // namespace

Engine::Transform& PlayerLocomotion::BodyTransform() const {
    if (Engine::Physics::Rigidbody* body = rigidbody.Get()) return body->GetTransform();
    return GetTransform();
}

void PlayerLocomotion::Start() {
    if (!rigidbody) rigidbody = ComponentRef<Engine::Physics::Rigidbody>::On(GetGameObject());
    if (CoursePath* course = SceneObjectExtensions::FindObjectOfInterface<CoursePath>()) _course = course;
    // The height is taken once, before any movement; MoveForward writes it back every step in
    // place of the path's own y.
    _offsetY = GetTransform().Position().y;

    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .Subscribe([this] {
            // Taking the pointer position here stops a finger that is already down from steering
            // by its whole distance from a stale position on the first frame.
            _touchPos = Engine::Input::Current().MousePosition();
            _isMovable = true;
        })
        .AddTo(Disposables());
    // Goal: stop first, then recentre and glide; the recentring needs IsMovable cleared.
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal)
        .Subscribe([this] {
            _isMovable = false;
            // This is never set back, so when MultiplierStart makes the swarm movable again,
            // neither path following nor steering resumes.
            _beforeGoal = false;
            PlayData::Instance().SetProgress(1);
            ResetHorizontalLocomotion(GoalGlideSeconds);
            Engine::Transform& self = GetTransform();
            Engine::Tweens::Move(self, self.Forward() * overrun, GoalGlideSeconds).SetRelative();
        })
        .AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(GameEvent::GameOver)
        .Subscribe([this] { _isMovable = false; })
        .AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(GameEvent::MultiplierStart)
        .Subscribe([this] {
            // The flag goes up at once, but FixedUpdate returns early until the delayed call below
            // sets _isMovable.
            if (!_netStageOver) _netFlight = true;
            Engine::Tweens::DelayedCall(NetFlightDelaySeconds, [this] { _isMovable = true; })
                .SetRealtime(false)
                .SetLink(GetGameObject());
        })
        .AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(GameEvent::MultiplierEnd)
        .Subscribe([this] {
            _netFlight = false;
            _netStageOver = true;
        })
        .AddTo(Disposables());
}

void PlayerLocomotion::FixedUpdate() {
    if (!_isMovable) return;
    if (_beforeGoal) {
        if (CoursePath* course = _course.Get()) MoveForward(course->Path(), _offsetY);
    }
    if (_netFlight) {
        MultiplierNetManager* nets = MultiplierNetManager::Instance();
        if (Engine::Transform* net = nets ? nets->CurrentNet() : nullptr) AttackMultiplier(*net);
    }
}

void PlayerLocomotion::Update() {
    if (_beforeGoal && _isMovable) MoveHorizontal();
}

void PlayerLocomotion::ResetHorizontalLocomotion(float duration) {
    if (_isMovable) return;
    Engine::GameObject* steering = horizontalLocomotion.Get();
    if (!steering) return;
    // Two recentring tweens alive together would both write the same x.
    _recentre.Kill();
    Engine::Transform* t = &steering->GetTransform();
    // The tween holds a raw pointer to the steering transform, so it is linked to that object and
    // ends with it. Each write rereads the position and replaces only x, leaving y and z to
    // whoever else sets them.
    _recentre = Engine::Tweens::To([t] { return t->LocalPosition().x; },
                                   [t](float x) {
                                       Engine::Vector3 p = t->LocalPosition();
                                       p.x = x;
                                       t->SetLocalPosition(p);
                                   },
                                   0.0f, duration)
                    .SetLink(*steering);
}

void PlayerLocomotion::MoveForward(const Engine::BezierPath& path, float offsetY) {
    // The speed is read again every step and only the distance is accumulated, so a changed speed
    // affects the steps to come and never shifts the ground already covered.
    float speed = RemoteConfigManager::player_speed();
    if (IsBossLevel()) speed *= RemoteConfigManager::boss_level_speed_rate();
    _distance += speed * Engine::Time::FixedDeltaTime();

    const float length = path.Length();
    // The distance itself keeps growing past the end; only the fraction is clamped. On a path of
    // length 120, a distance of 30 gives 0.25 and 130 gives 1. A path without length counts as
    // finished, which avoids a division by zero.
    const float t = length > 0 ? std::clamp(_distance / length, 0.0f, 1.0f) : 1.0f;
    const Engine::Vector3 point = path.PointAtFraction(t);
    BodyTransform().SetPosition(Engine::Vector3(point.x, offsetY, point.z));
    PlayData::Instance().SetProgress(t);
}

void PlayerLocomotion::MoveHorizontal() {
    const Engine::Input& input = Engine::Input::Current();
    // The keys and the stick move as a finger would, by pixels of game time (none while paused).
    const float keyPixels = input.Steer() * SteerPixelsPerSecond * Engine::Time::DeltaTime();
    if (!input.GetMouseButton(0)) {
        if (keyPixels != 0) SteerBy({keyPixels, 0, 0});
        return;
    }
    // On the frame of the press the finger's move is measured from the press itself, so it is zero
    // and the swarm does not jump towards the finger.
    if (input.GetMouseButtonDown(0)) _touchPos = input.MousePosition();
    const Engine::Vector3 m = input.MousePosition();
    // The finger stands still while the game time does (a pause menu over the run).
    if (Engine::Time::TimeScale() > 0) SteerBy({m.x - _touchPos.x + keyPixels, 0, m.z - _touchPos.z});
    // Stored even while game time stands still; otherwise all the movement made during a pause
    // would be applied in one step on resuming.
    _touchPos = m;
}

void PlayerLocomotion::SteerBy(const Engine::Vector3& pixels) {
    if (Engine::GameObject* steering = horizontalLocomotion.Get()) {
        Engine::Transform& t = steering->GetTransform();
        Engine::Vector3 p = t.LocalPosition();
        const float half = limit * 0.5f;
        // With limit 4 and sensitivity 0.01, a move of 100 pixels is 1 unit, so from x = 1.5 the
        // result is 2, not 2.5.
        p.x = std::clamp(p.x + pixels.x * sensitivity, -half, half);
        p.z = p.z + pixels.z * sensitivity;
        t.SetLocalPosition(p);
    }
}

void PlayerLocomotion::AttackMultiplier(const Engine::Transform& target) {
    Engine::Transform& body = BodyTransform();
    const Engine::Vector3 b = body.Position();
    const Engine::Vector3 to = target.Position() - b;
    const float distance = glm::length(to);
    // A zero distance would make the division below yield NaN and corrupt the body's position.
    if (distance <= 0) return;  // already there: no direction to fly in
    // Dividing by the distance leaves a unit direction, so the speed does not depend on how far
    // the net is: at speed 10 and a fixed step of 0.02 s, the body moves 0.2 units.
    body.SetPosition(b + to / distance * multiplierSpeed * Engine::Time::FixedDeltaTime());
}

}  // namespace Zumbra::Game
