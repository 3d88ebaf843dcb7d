// BugZapper: a hazard that blocks the way. Its body is a "BreakableObstacle" trigger, so the swarm is
// held in front of it (PlayerCollider) and pays one unit per hit interval, on real time, until the
// zapper's hit points are used up; then it breaks, switches its collider off (releasing the swarm)
// and shows its broken look. Not a gimmick: it never goes through GimmickCalculator. A component on
// the zapper, owned by it; set up at its start. Main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ComponentRef.h"
#include "game/EffectTemplate.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

class BugZapper : public Engine::Component {
public:
    // Designer-set.
    int hp = 1;                                           // units needed to break the zapper
    float hitInterval = 1;                                // seconds of real time between two hits
    ComponentRef<Engine::Physics::BoxCollider> collider;  // the body; switched off when broken
    ComponentRef<Engine::MeshRenderer> frameRenderer;     // blend shape 0 shows wear
    ComponentRef<Engine::MeshRenderer> netRenderer;       // blend shape 0 shows wear; hidden when broken
    Engine::Handle<Engine::GameObject> electricEffect;    // switched off when broken
    Engine::Handle<Engine::GameObject> clashEffect;       // switched on when broken
    EffectTemplate electricShockEffect;                   // once for every frame in which damage grew
    Engine::Handle<Engine::GameObject> lockIcon;          // shown while the zapper blocks the way
    ComponentRef<WorldText> hpLabel;                      // the remaining hit points

    BugZapper() = default;
    BugZapper(const BugZapper& other);

    // Writes hp - damage, in decimal digits, into hpLabel.
    void UpdateHpLabel();

    int Damage() const { return _damage; }
    bool IsBroken() const { return _damage >= hp; }

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Hit();
    void OnDamaged();

    int _damage = 0;  // hits taken, 0 to hp
    Engine::Rx::Subscription _hits;
};

}  // namespace Zumbra::Game
