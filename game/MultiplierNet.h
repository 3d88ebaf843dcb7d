// MultiplierNet: one net of the optional goal-net stage. Its body is a "BreakableObstacle" trigger:
// the swarm ("Player") is held at it and pays one unit per hit interval, on real time, until the
// net's hit points are used up; then the net breaks, switches its collider off (the swarm flies on to
// the next net) and swaps its look by flipping its direct children. Not the row: MultiplierNetManager
// sets the multiplier. A component on the net, owned by it; set up at its start. Main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Subscription.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

class MultiplierNet : public Engine::Component {
public:
    // Designer-set.
    int hp = 1;                                           // units needed to break the net
    float hitInterval = 1;                                // seconds of real time between two hits
    ComponentRef<Engine::MeshRenderer> netRenderer;       // blend shape 0 shows wear
    ComponentRef<Engine::Physics::BoxCollider> collider;  // the body; switched off when broken

    MultiplierNet() = default;
    MultiplierNet(const MultiplierNet& other)
        : Component(other),
          hp(other.hp),
          hitInterval(other.hitInterval),
          netRenderer(other.netRenderer),
          collider(other.collider) {}

    // True while the net's collider is switched on.
    bool IsAlive() const;
    int Damage() const { return _damage; }

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        netRenderer.Remap(map);
        collider.Remap(map);
    }

private:
    void Hit();
    void OnDamaged();

    int _damage = 0;  // hits taken, 0 to hp
    Engine::Rx::Subscription _hits;
};

}  // namespace Zumbra::Game
