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
#include "game/ComponentRef.h"
#include "game/EffectTemplate.h"

namespace Zumbra::Game {

class PlayerLocomotion;

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
// `collider` is the swarm's trigger box (on a kinematic body); `locomotion` is paused while an
// obstacle holds the swarm (left empty: the PlayerLocomotion on this object); `dropEffect` is
// spawned under the box's transform whenever a gimmick lowers the unit count.
struct PlayerColliderSettings {
    ComponentRef<Engine::Physics::BoxCollider> collider;
    ComponentRef<PlayerLocomotion> locomotion;
    EffectTemplate dropEffect;

    bool operator==(const PlayerColliderSettings&) const = default;
};

class PlayerCollider : public Engine::Component, public PlayerColliderSettings {
public:
    PlayerCollider() = default;
    explicit PlayerCollider(PlayerColliderSettings settings) : PlayerColliderSettings(std::move(settings)) {}
    explicit PlayerCollider(ComponentRef<Engine::Physics::BoxCollider> box,
                            ComponentRef<PlayerLocomotion> mover = nullptr, EffectTemplate drop = {})
        : PlayerColliderSettings{std::move(box), std::move(mover), std::move(drop)} {}
    // A clone has the settings, no contacts yet and no hold.
    PlayerCollider(const PlayerCollider& other) : Component(other), PlayerColliderSettings(other) {}

    // Fits the box to the swarm: centre x becomes `x` (centre y and z kept), size becomes
    // (scale, scale, old z), local metres. Called by the flock after every change of the swarm;
    // the physics sees it at the next fixed step.
    void Set(float x, float scale);

    // Applies one group of "Gimmick" contacts: every collider of the group is switched off, and
    // only the one nearest the box (by object position; the first of equals) recounts the swarm
    // through the GimmickCalculator on its object or nearest ancestor. Destroyed entries are skipped.
    void OnHitGimmicks(const std::vector<Engine::Handle<Engine::Physics::Collider>>& gimmicks);

    // The hold at one breakable obstacle: locomotion stops and recentres over 0.5 s, then the task
    // checks once a frame, starting at once, and lets the swarm go in the first frame in which
    // `obstacle` is switched off (or gone). GameOver or MultiplierEnd during the hold ends it
    // without letting the swarm go.
    Engine::Tasks::Task<> WaitMovable(Engine::Handle<Engine::Physics::Collider> obstacle);

    // Whether a hold at an obstacle is under way (for the debug view and tests).
    bool IsHolding() const { return _holding; }

protected:
    void OnCreate() override;
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Subscribe(Engine::Physics::BoxCollider& box);
    Engine::Tasks::Task<> HoldLoop();
    PlayerLocomotion* Locomotion() const;

    bool _subscribed = false;
    bool _holding = false;
    int _holdEpoch = 0;  // moves on at GameOver and MultiplierEnd: a hold begun before it is abandoned
};

}  // namespace Zumbra::Game
