// BossSpray: the attack rhythm, the re-arming spray and the fly-off at the goal.
#include "game/BossSpray.h"

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/math/Random.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/FollowAlongCourse.h"

namespace Zumbra::Game {

// On other levels the early return comes before any subscription, so the hidden boss reacts to no
// event.
void BossSpray::Start() {
    if (!PlayData::Instance().IsBossLevel()) {
        GetGameObject().SetActive(false);
        return;
    }
    auto stop = GameEventManager::OnReceivedAsObservable({GameEvent::Goal, GameEvent::GameOver});
    // First() keeps a repeated Start from running a second attack loop beside this one, and
    // TakeUntil keeps a Start that comes after Goal or GameOver from beginning one.
    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .First()
        .TakeUntil(stop)
        .Subscribe([this] { _attacks = Engine::Tasks::Start(*this, Play()); })
        .AddTo(Disposables());
    stop.Subscribe([this] { _attacks.Cancel(); }).AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal)
        .Subscribe([this] { FlyOff(); })
        .AddTo(Disposables());

    if (Engine::Physics::BoxCollider* spray = collider.Get()) {
        spray->OnTriggerEnterAsObservable()
            .Where(
                [](Engine::Physics::Collider* other) { return other->GetGameObject().CompareTag("Player"); })
            .Subscribe([this] { Engine::Tasks::Start(*this, Rearm()); })
            .AddTo(Disposables());
    }
}

Engine::Tasks::Task<> BossSpray::Wait(float seconds) {
    co_await Engine::Tasks::Delay(seconds);
}

// Sets only the collider's own flag. After a contact 1.5 s into the 1.7 s spray it fires at 2.0 s,
// when the spray's object is already off, so nothing can be hit until the next attack turns the
// object on.
Engine::Tasks::Task<> BossSpray::Rearm() {
    co_await Wait(0.5f);
    if (Engine::Physics::BoxCollider* spray = collider.Get()) spray->SetEnabled(true);
}

// Counted from the announcement, the effect shows at 1 s, the collider goes live at 1.3 s, both go
// off at 3 s and the next side is drawn at 4.5 s.
Engine::Tasks::Task<> BossSpray::Play() {
    co_await Wait(1);
    while (true) {
        // One draw picks the event, the animation and the later return to moving, so the three
        // always agree on the side.
        const bool left = Engine::Random::Current().Range(0, 2) == 0;
        GameEventManager::Notify(left ? GameEvent::BossLeftAttack : GameEvent::BossRightAttack);
        if (Engine::Animator* a = animator.Get()) a->CrossFade(left ? LeftHash : RightHash, 0.1f);

        co_await Wait(1);
        if (Engine::GameObject* particle = sprayParticle.Get()) particle->SetActive(true);

        co_await Wait(0.3f);
        if (Engine::Physics::BoxCollider* spray = collider.Get()) {
            // Both switches are needed: the previous attack turned the object off, and a contact
            // may have left the collider disabled.
            spray->GetGameObject().SetActive(true);
            spray->SetEnabled(true);
        }

        co_await Wait(1.7f);
        if (Engine::GameObject* particle = sprayParticle.Get()) particle->SetActive(false);
        if (Engine::Physics::BoxCollider* spray = collider.Get()) spray->GetGameObject().SetActive(false);

        // Back to moving, in step with the side the boss sprayed from.
        if (Engine::Animator* a = animator.Get()) a->CrossFade(MoveHash, 0.1f, 0, left ? 0.0f : 0.5f);
        co_await Wait(1.5f);
    }
}

void BossSpray::FlyOff() {
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
    // Off the course: the follower would put the boss back at its height every frame.
    if (auto* follow = GetGameObject().GetComponent<FollowAlongCourse>()) follow->SetEnabled(false);
    Engine::Transform& t = GetTransform();
    // Starts from the current height. InQuad starts slowly: from y 4, half the time (0.25 s)
    // covers a quarter of the 96 m, reaching y 28.
    Engine::Tweens::To([&t] { return t.LocalPosition().y; },
                       [&t](float y) {
                           // Read afresh at each step, so the tween changes the height alone and
                           // keeps x and z as they are.
                           Engine::Vector3 p = t.LocalPosition();
                           p.y = y;
                           t.SetLocalPosition(p);
                       },
                       100.0f, 0.5f)
        .SetEase(Engine::Tweens::Ease::InQuad)
        .SetLink(GetGameObject())
        .OnComplete([this] { GetGameObject().SetActive(false); });
}

}  // namespace Zumbra::Game
