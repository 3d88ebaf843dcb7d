// PlayerFlockManager: the visible swarm: one unit object per unit of PlayData.UnitCount, up to a
// stock made when the level starts. It lays new units out on a loose ring around the head, lets
// every unit trail the one in front, fits the swarm's trigger box to the swarm's width, and at the
// goal (goal nets off) fans the units out. Not the mover (PlayerLocomotion) nor the contacts
// (PlayerCollider). A scene component, owned by its object; it owns the unit pool, the units belong
// to the scene. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/rx/Subscription.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"
#include "game/PlayerUnitNode.h"
#include "game/PlayerUnitPool.h"

namespace Zumbra::Game {

class PlayerCollider;

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
struct PlayerFlockManagerSettings {
    ComponentRef<PlayerCollider> collider;   // the swarm's trigger box; fitted after every change
    ComponentRef<PlayerUnitNode> prefab;     // the unit template the pool clones
    ComponentRef<PlayerUnitNode> flockHead;  // the chain's head: never pooled, counted or moved here
    int stockMax = 100;                      // unit objects made at the start; the most ever shown
    float space = 1;                         // arc between successive new units on the ring, world units
    float spaceZ = 0.5f;                     // depth step from a unit to the one in front of it, world units
    float flockSizeMax = 5;  // ring diameter; widest trigger box; bound of the spread at the goal

    bool operator==(const PlayerFlockManagerSettings&) const = default;
};

class PlayerFlockManager : public Engine::Component, public PlayerFlockManagerSettings {
public:
    // The formation offsets, an endless sequence: (0, 0, 0) first, then points on a ring of radius
    // R/2..R (R = flockSizeMax / 2) around the head, an arc of `space` apart on the outer circle,
    // with half a unit of jitter in x and y. Each draw uses the run's random source. Plain value;
    // copying it forks the sequence.
    class UnitPositions {
    public:
        UnitPositions(float flockSizeMax, float space) : _radius(flockSizeMax * 0.5f), _space(space) {}
        // Makes the next offset (the first call gives (0, 0, 0)); always true: it never ends.
        bool MoveNext();
        const Engine::Vector3& Current() const { return _current; }

    private:
        float _radius;
        float _space;
        float _theta = Engine::Math::Pi;
        bool _started = false;
        bool _onRing = false;  // the first ring offset has been made: turn before the next one
        Engine::Vector3 _current{0, 0, 0};
    };

    PlayerFlockManager() = default;
    explicit PlayerFlockManager(PlayerFlockManagerSettings settings)
        : PlayerFlockManagerSettings(std::move(settings)) {}
    // A clone has the settings, and its own pool and chain made afresh.
    PlayerFlockManager(const PlayerFlockManager& other) : Component(other), PlayerFlockManagerSettings(other) {}

    // A fresh sequence of formation offsets.
    UnitPositions UnitPositionEnumerable() const { return UnitPositions(flockSizeMax, space); }

    // Brings the chain from `prevCount` to `curCount` units: removes from the front (next to the
    // head), adds at the tail from `positions` while idle units are left (catching up to `curCount`
    // when an earlier count could not be shown), then fits the trigger box.
    void UpdateFlock(int prevCount, int curCount, UnitPositions& positions);
    // Fans every unit but the first out on a spiral in layers of depth, tweened over 1 s.
    void SpreadFlock();
    // The last node of the chain; the head itself when the chain is empty.
    PlayerUnitNode& GetNodeTail() const;

    // The active units, front to tail (valid until the next change of the chain).
    const std::vector<PlayerUnitNode*>& Units() const { return _units; }
    // Idle units in the pool; 0 before the pool is made.
    int IdleCount() const { return _unitPool ? _unitPool->Count() : 0; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void MakePool();
    void MoveUnits();

    std::unique_ptr<PlayerUnitPool> _unitPool;
    std::vector<PlayerUnitNode*> _units;  // the chain behind the head, front to tail; not owned
    UnitPositions _positions{0, 0};       // the one sequence of the whole run
    int _seenCount = 0;                   // the unit count at the previous observation
    bool _loaded = false;                 // the preload has signalled
};

}  // namespace Zumbra::Game
