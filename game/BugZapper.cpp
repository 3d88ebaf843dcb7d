// BugZapper: periodic hits from the first contact, and the look that follows the damage.
#include "game/BugZapper.h"

#include <string>

#include "engine/math/Random.h"
#include "engine/rx/Watch.h"
#include "game/BlendShapeMesh.h"
#include "game/UnitDrain.h"
#include "services/HapticManager.h"

namespace Zumbra::Game {

BugZapper::BugZapper(const BugZapper& other)
    : Component(other),
      hp(other.hp),
      hitInterval(other.hitInterval),
      collider(other.collider),
      frameRenderer(other.frameRenderer),
      netRenderer(other.netRenderer),
      electricEffect(other.electricEffect),
      clashEffect(other.clashEffect),
      electricShockEffect(other.electricShockEffect),
      lockIcon(other.lockIcon),
      hpLabel(other.hpLabel) {}

void BugZapper::RemapReferences(const Engine::CloneMap& map) {
    collider.Remap(map);
    frameRenderer.Remap(map);
    netRenderer.Remap(map);
    RemapObject(electricEffect, map);
    RemapObject(clashEffect, map);
    RemapObject(lockIcon, map);
    hpLabel.Remap(map);
}

void BugZapper::UpdateHpLabel() {
    if (WorldText* label = hpLabel.Get()) label->text = std::to_string(hp - _damage);
}

void BugZapper::Start() {
    UpdateHpLabel();
    if (Engine::Physics::BoxCollider* body = collider.Get()) {
        // Whatever touches the zapper first starts the hits; later contacts change nothing.
        body->OnTriggerEnterAsObservable()
            .First()
            .Subscribe([this] { _hits = Engine::Rx::Timer(0, hitInterval).Subscribe([this] { Hit(); }); })
            .AddTo(Disposables());
    }
    // Several hits within one frame show as one.
    Engine::Rx::ObserveEveryValueChanged(*this, [this] { return _damage; })
        .Skip(1)
        .Subscribe([this] { OnDamaged(); })
        .AddTo(Disposables());
}

void BugZapper::Hit() {
    if (IsDestroyed() || !DrainOneUnit(_damage, hp)) _hits.Dispose();
}

void BugZapper::OnDamaged() {
    HapticManager::ImpactMedium();

    Engine::Vector3 at = GetTransform().Position();
    if (Engine::Physics::BoxCollider* body = collider.Get()) at += body->Center();
    Engine::Random& random = Engine::Random::Current();
    const float x = random.Range(-5.0f, 5.0f);
    const float y = random.Range(-5.0f, 5.0f);
    electricShockEffect.SpawnAt(at + Engine::Vector3(x, y, 0));

    Engine::MeshRenderer* frame = frameRenderer.Get();
    Engine::MeshRenderer* net = netRenderer.Get();
    if (_damage < hp) {
        const float wear = static_cast<float>(_damage) / static_cast<float>(hp) * 100.0f;
        if (frame) BlendShapeMesh::SetWeight(frame, 0, wear);
        if (net) BlendShapeMesh::SetWeight(net, 0, wear);
        UpdateHpLabel();
        return;
    }
    // Broken: the swarm goes on (its hold sees the collider off this frame).
    if (Engine::Physics::BoxCollider* body = collider.Get()) body->SetEnabled(false);
    if (frame) BlendShapeMesh::SetWeight(frame, 0, 100);
    if (net) net->SetEnabled(false);
    if (Engine::GameObject* effect = electricEffect.Get()) effect->SetActive(false);
    if (Engine::GameObject* effect = clashEffect.Get()) effect->SetActive(true);
    if (Engine::GameObject* icon = lockIcon.Get()) icon->SetActive(false);
    if (WorldText* label = hpLabel.Get()) label->GetGameObject().SetActive(false);
}

}  // namespace Zumbra::Game
