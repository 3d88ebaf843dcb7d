// BugZapper: periodic hits from the first contact, and the look that follows the damage.
#include "game/BugZapper.h"

#include <string>

#include "engine/math/Random.h"
#include "game/BlendShapeMesh.h"
#include "services/SoundManager.h"

namespace Zumbra::Game {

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
    if (WorldText* label = hpLabel.Get()) label->text = std::to_string(hp - _drain.Damage());
}

void BugZapper::Start() {
    UpdateHpLabel();
    // Whatever touches the zapper first starts the hits; later contacts change nothing.
    _drain.Start(*this, *this, "", [this] { OnDamaged(); });
}

void BugZapper::OnDamaged() {
    SoundManager::Play(Sfx::Zap);
    Engine::Vector3 at = GetTransform().Position();
    if (Engine::Physics::BoxCollider* body = collider.Get()) at += body->Center();
    Engine::Random& random = Engine::Random::Current();
    const float x = random.Range(-5.0f, 5.0f);
    const float y = random.Range(-5.0f, 5.0f);
    electricShockEffect.SpawnAt(at + Engine::Vector3(x, y, 0));

    Engine::MeshRenderer* frame = frameRenderer.Get();
    Engine::MeshRenderer* net = netRenderer.Get();
    if (!_drain.IsBroken(hp)) {
        const float wear = _drain.Wear(hp);
        if (frame) BlendShapeMesh::SetWeight(frame, 0, wear);
        if (net) BlendShapeMesh::SetWeight(net, 0, wear);
        UpdateHpLabel();
        return;
    }
    // Broken: the drain has switched the collider off, so the swarm goes on (its hold sees it this
    // frame).
    if (frame) BlendShapeMesh::SetWeight(frame, 0, 100);
    if (net) net->SetEnabled(false);
    if (Engine::GameObject* effect = electricEffect.Get()) effect->SetActive(false);
    if (Engine::GameObject* effect = clashEffect.Get()) effect->SetActive(true);
    if (Engine::GameObject* icon = lockIcon.Get()) icon->SetActive(false);
    if (WorldText* label = hpLabel.Get()) label->GetGameObject().SetActive(false);
}

}  // namespace Zumbra::Game
