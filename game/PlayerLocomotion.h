// PlayerLocomotion: carries the swarm along the course path once per physics step, lets one finger
// steer it sideways once per frame, glides it past the goal and flies it at the goal nets.
// Not the swarm's contacts (PlayerCollider) nor its units (PlayerFlockManager). A component on the
// swarm's object, owned by it; its streams and tweens live as long as that object. Main thread only.
// When it starts it takes the stage's CoursePath (the first one in the scene) and its own world y.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ComponentRef.h"
#include "game/CoursePath.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
// `rigidbody` is the swarm's kinematic body (left empty: the one on this object); the body is moved
// by moving its object, which the physics takes at the next fixed step. `horizontalLocomotion` is
// the object whose local x is the steering offset (empty: no steering).
struct PlayerLocomotionSettings {
    ComponentRef<Engine::Physics::Rigidbody> rigidbody;
    Engine::Handle<Engine::GameObject> horizontalLocomotion;
    float sensitivity = 0.01f;   // world units of sideways move per screen pixel of finger move
    float limit = 4;             // width of the steering range; local x stays within +-limit/2
    float overrun = 5;           // world units glided forward after the goal
    float multiplierSpeed = 10;  // world units per second of the flight at the goal nets

    bool operator==(const PlayerLocomotionSettings&) const = default;
};

class PlayerLocomotion : public Engine::Component, public PlayerLocomotionSettings {
public:
    PlayerLocomotion() = default;
    explicit PlayerLocomotion(PlayerLocomotionSettings settings) : PlayerLocomotionSettings(std::move(settings)) {}
    // A clone has the settings and has not moved yet.
    PlayerLocomotion(const PlayerLocomotion& other) : Component(other), PlayerLocomotionSettings(other) {}

    // Whether the swarm may move; false until Start. The contacts clear it while an obstacle holds
    // the swarm and set it again when the obstacle is gone; clearing it only pauses the movement.
    bool IsMovable() const { return _isMovable; }
    void SetIsMovable(bool movable) { _isMovable = movable; }

    // Recentres the steering: tweens the steering local x to 0 over `duration` seconds of game time.
    // Does nothing while the swarm is movable, so callers clear IsMovable first.
    void ResetHorizontalLocomotion(float duration);

    // One physics step along `path`: the distance grows by the run speed times the fixed step, the
    // body goes to the path point there (kept at the end past it) at height `offsetY`, and the
    // run's progress is published to PlayData.
    void MoveForward(const Engine::BezierPath& path, float offsetY);
    // Steering keys and the stick move the swarm as a finger moving this fast would (pixels of
    // finger per second of game time at full tilt).
    static constexpr float SteerPixelsPerSecond = 720;
    // One frame of steering from the primary pointer (screen pixels) and the steering axis.
    void MoveHorizontal();
    // Moves the steering by a finger's move of `pixels`, within the steering range.
    void SteerBy(const Engine::Vector3& pixels);
    // One physics step of flight straight at `target` (world position) at `multiplierSpeed`.
    void AttackMultiplier(const Engine::Transform& target);

    // Distance travelled along the course path, in path length units.
    float Distance() const { return _distance; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        rigidbody.Remap(map);
        RemapObject(horizontalLocomotion, map);
    }

private:
    Engine::Transform& BodyTransform() const;

    Engine::Vector3 _touchPos{0, 0, 0};  // pointer position at the previous steering step, pixels
    float _distance = 0;
    bool _isMovable = false;
    float _offsetY = 0;                  // world y at start, kept for the whole run
    bool _beforeGoal = true;             // path following and steering end for good at Goal
    bool _netFlight = false;             // from MultiplierStart until MultiplierEnd
    bool _netStageOver = false;          // MultiplierEnd was published: no second net flight
    Engine::Handle<CoursePath> _course;  // the stage's path, found at start; empty: no path to follow
    Engine::Tweens::Tween _recentre;     // the steering recentring, so a second call replaces the first
};

}  // namespace Zumbra::Game
