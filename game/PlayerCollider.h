// PlayerCollider: the swarm's one trigger box and what it does with the contacts it makes: gates and
// other unit-changing gimmicks recount the swarm, breakable obstacles hold it until they break, and
// the goal trigger publishes Goal. Not the swarm's mover (PlayerLocomotion) nor its unit pool; blood
// drops notice the swarm themselves. A component on the swarm's object, owned by it; its three
// contact subscriptions live as long as that object. Main thread only.
#pragma once

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"

namespace Zumbra::Game {

class PlayerLocomotion;

class PlayerCollider : public Engine::Component {
public:
    // Designer-set. `collider` is the swarm's trigger box; `locomotion` is paused while an obstacle
    // holds the swarm; `dropEffect` is a template object cloned under the box's transform whenever a
    // gimmick lowers the unit count (none: no effect).
    Engine::Handle<Engine::Physics::BoxCollider> collider;
    Engine::Handle<PlayerLocomotion> locomotion;
    Engine::Handle<Engine::GameObject> dropEffect;

    PlayerCollider() = default;
    PlayerCollider(const PlayerCollider&) = default;

    // Fits the box to the swarm: centre x becomes `x` (centre y and z kept), size becomes
    // (scale, scale, old z), local metres. Called by the flock after every change of the swarm;
    // the physics sees it at the next fixed step.
    void Set(float x, float scale);

    // Applies one group of "Gimmick" contacts: every collider of the group is switched off, and
    // only the one nearest the box (by object position) recounts the swarm. Handles of colliders
    // already destroyed are skipped.
    void OnHitGimmicks(const std::vector<Engine::Handle<Engine::Physics::Collider>>& gimmicks);

    // The hold at one breakable obstacle: locomotion stops and recentres, then the task checks once
    // a frame, starting in the frame of the call, and lets the swarm go in the first frame in which
    // `obstacle` is switched off (or gone).
    Engine::Tasks::Task<> WaitMovable(Engine::Handle<Engine::Physics::Collider> obstacle);

protected:
    void OnCreate() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Tasks::Task<> HoldLoop();
};

}  // namespace Zumbra::Game
