// MultiplierNet: periodic hits from the swarm's first contact, wear, and the torn look.
#include "game/MultiplierNet.h"

#include <vector>

#include "engine/rx/Watch.h"
#include "engine/scene/GameObject.h"
#include "game/BlendShapeMesh.h"
#include "game/UnitDrain.h"
#include "services/HapticManager.h"

namespace Zumbra::Game {

bool MultiplierNet::IsAlive() const {
    const Engine::Physics::BoxCollider* body = collider.Get();
    return body && body->Enabled();
}

void MultiplierNet::Start() {
    if (Engine::Physics::BoxCollider* body = collider.Get()) {
        body->OnTriggerEnterAsObservable()
            .Where(
                [](Engine::Physics::Collider* other) { return other->GetGameObject().CompareTag("Player"); })
            .First()
            .Subscribe([this] { _hits = Engine::Rx::Timer(0, hitInterval).Subscribe([this] { Hit(); }); })
            .AddTo(Disposables());
    }
    Engine::Rx::ObserveEveryValueChanged(*this, [this] { return _damage; })
        .Skip(1)
        .Subscribe([this] { OnDamaged(); })
        .AddTo(Disposables());
}

void MultiplierNet::Hit() {
    if (IsDestroyed() || !DrainOneUnit(_damage, hp)) _hits.Dispose();
}

void MultiplierNet::OnDamaged() {
    HapticManager::ImpactMedium();
    Engine::MeshRenderer* net = netRenderer.Get();
    if (_damage < hp) {
        if (net)
            BlendShapeMesh::SetWeight(net, 0, static_cast<float>(_damage) / static_cast<float>(hp) * 100.0f);
        return;
    }
    if (Engine::Physics::BoxCollider* body = collider.Get()) body->SetEnabled(false);
    if (net) BlendShapeMesh::SetWeight(net, 0, 100);
    // Shown children hide and hidden ones show: the whole net swaps for the torn one. Walked over a
    // copy: a component woken by the activation may change the children.
    std::vector<Engine::Transform*> children = GetTransform().Children();
    for (Engine::Transform* child : children) {
        Engine::GameObject& o = child->GetGameObject();
        o.SetActive(!o.ActiveSelf());
    }
}

}  // namespace Zumbra::Game
