// MultiplierNet: periodic hits from the swarm's first contact, wear, and the torn look.
#include "game/MultiplierNet.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/BlendShapeMesh.h"

namespace Zumbra::Game {

bool MultiplierNet::IsAlive() const {
    const Engine::Physics::BoxCollider* body = collider.Get();
    return body && body->Enabled();
}

void MultiplierNet::Start() {
    _drain.Start(*this, *this, "Player", [this] { OnDamaged(); });
}

void MultiplierNet::OnDamaged() {
    Engine::MeshRenderer* net = netRenderer.Get();
    if (!_drain.IsBroken(hp)) {
        if (net) BlendShapeMesh::SetWeight(net, 0, _drain.Wear(hp));
        return;
    }
    if (net) BlendShapeMesh::SetWeight(net, 0, 100);
    // Shown children hide and hidden ones show: the whole net swaps for the torn one. Walked over a
    // copy: a component woken by the activation may change the children.
    Engine::Transform::ChildList children = GetTransform().Children();
    for (Engine::Transform* child : children) {
        Engine::GameObject& o = child->GetGameObject();
        o.SetActive(!o.ActiveSelf());
    }
}

}  // namespace Zumbra::Game
