// PlayerCollider: gimmick groups, the obstacle hold and the goal, on the swarm's box.
#include "game/PlayerCollider.h"

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerLocomotion.h"
#include "services/HapticManager.h"
#include "services/SoundManager.h"

namespace Zumbra::Game {

using Engine::Handle;
using Engine::Physics::Collider;

namespace {

GimmickCalculator* FindCalculator(Engine::GameObject& from) {
    for (Engine::Transform* t = &from.GetTransform(); t; t = t->Parent())
        if (auto* calc = t->GetGameObject().GetComponent<GimmickCalculator>()) return calc;
    return nullptr;
}

bool IsSwitchedOff(const Handle<Collider>& obstacle) {
    const Collider* c = obstacle.Get();
    return !c || !c->IsActiveAndEnabled();
}

}  // namespace

void PlayerCollider::OnCreate() {
    // Code that builds the swarm may pass the box to the constructor, or leave it for the box on
    // this object; content may name a box that is added after this component: then Start subscribes.
    if (!collider.Object()) collider = ComponentRef<Engine::Physics::BoxCollider>::On(GetGameObject());
    if (auto* box = collider.Get()) Subscribe(*box);
    GameEventManager::OnReceivedAsObservable({GameEvent::GameOver, GameEvent::MultiplierEnd})
        .Subscribe([this] { ++_holdEpoch; })
        .AddTo(Disposables());
}

// Out of line: the locomotion's type is complete only here.
void PlayerCollider::RemapReferences(const Engine::CloneMap& map) {
    collider.Remap(map);
    locomotion.Remap(map);
}

void PlayerCollider::Start() {
    // Without a box (a content mistake, reported where the reference was read) the swarm touches
    // nothing.
    if (_subscribed) return;
    if (auto* box = collider.Get()) Subscribe(*box);
}

void PlayerCollider::Subscribe(Engine::Physics::BoxCollider& box) {
    _subscribed = true;
    auto entries = box.OnTriggerEnterAsObservable();

    // 1. Gimmicks in groups: entries close together in time (a side-by-side pair of gates, or gates
    //    met in consecutive frames) are settled together, the frame after the last of them.
    entries.Where([](Collider* other) { return other->GetGameObject().CompareTag("Gimmick"); })
        .Select([](Collider* other) { return Handle<Collider>(other); })
        .BatchFrame()
        .Subscribe([this](const std::vector<Handle<Collider>>& group) { OnHitGimmicks(group); })
        .AddTo(Disposables());

    // 2. Breakable obstacles, one at a time.
    Engine::Tasks::Start(*this, HoldLoop());

    // 3. The goal: every entry announces it.
    entries.Where([](Collider* other) { return other->GetGameObject().CompareTag("Goal"); })
        .Subscribe([] {
            GameEventManager::Notify(GameEvent::Goal);
            HapticManager::NotificationSuccess();
        })
        .AddTo(Disposables());
}

void PlayerCollider::Set(float x, float scale) {
    Engine::Physics::BoxCollider* box = collider.Get();
    assert(box && "PlayerCollider::Set before the swarm has its box");
    if (!box) return;
    const Engine::Vector3 center = box->Center();
    const Engine::Vector3 size = box->Size();
    box->SetCenter(Engine::Vector3(x, center.y, center.z));
    box->SetSize(Engine::Vector3(scale, scale, size.z));
}

void PlayerCollider::OnHitGimmicks(const std::vector<Handle<Collider>>& gimmicks) {
    Engine::Physics::BoxCollider* box = collider.Get();
    const Engine::Vector3 origin = box ? box->GetTransform().Position() : GetTransform().Position();

    // None of the group may act again, and only the nearest acts now: the first of equals wins,
    // so the order of arrival settles a tie.
    Collider* nearest = nullptr;
    float nearestDistance = 0;
    for (const Handle<Collider>& handle : gimmicks) {
        Collider* gimmick = handle.Get();
        if (!gimmick) continue;
        gimmick->SetEnabled(false);
        const Engine::Vector3 d = gimmick->GetTransform().Position() - origin;
        const float distance = glm::dot(d, d);
        if (!nearest || distance < nearestDistance) {
            nearest = gimmick;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;

    if (GimmickCalculator* calc = FindCalculator(nearest->GetGameObject())) {
        PlayData& play = PlayData::Instance();
        const int before = play.UnitCount();
        play.SetUnitCount(calc->Calc(before));
        if (play.UnitCount() < before && box) dropEffect.Spawn(&box->GetTransform());
        SoundManager::Play(play.UnitCount() < before ? Sfx::GateLoss : Sfx::GateGain);
    }
    HapticManager::ImpactMedium();
}

PlayerLocomotion* PlayerCollider::Locomotion() const {
    if (PlayerLocomotion* set = locomotion.Get()) return set;
    return GetGameObject().GetComponent<PlayerLocomotion>();
}

Engine::Tasks::Task<> PlayerCollider::WaitMovable(Handle<Collider> obstacle) {
    const int epoch = _holdEpoch;
    _holding = true;
    if (PlayerLocomotion* mover = Locomotion()) {
        mover->SetIsMovable(false);
        mover->ResetHorizontalLocomotion(0.5f);
    }
    while (true) {
        if (_holdEpoch != epoch) break;  // the run ended or the nets are over: stay where we are
        if (IsSwitchedOff(obstacle)) {
            if (PlayerLocomotion* mover = Locomotion()) mover->SetIsMovable(true);
            break;
        }
        co_await Engine::Tasks::NextFrame();
    }
    _holding = false;
}

Engine::Tasks::Task<> PlayerCollider::HoldLoop() {
    // The task is bound to this object; the box may go first (a child destroyed on its own).
    Handle<Engine::Physics::BoxCollider> box(collider.Get());
    while (Engine::Physics::BoxCollider* b = box.Get()) {
        Handle<Collider> obstacle = co_await Engine::Tasks::WaitFirst(
            b->OnTriggerEnterAsObservable()
                .Where([](Collider* other) { return other->GetGameObject().CompareTag("BreakableObstacle"); })
                .Select([](Collider* other) { return Handle<Collider>(other); }));
        co_await WaitMovable(obstacle);
    }
}

}  // namespace Zumbra::Game
