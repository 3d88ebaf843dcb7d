// PhysicsWorld: the physics of one run, Bullet behind our types: rigid bodies, box colliders,
// trigger-enter events after each fixed step, and ray casts against layer masks.
// Not for game code to step or to own: it is made on first use (Current(), or the first collider or
// body) and stepped by the runtime after the fixed updates of every fixed step; it lives as long as
// the Runtime that made it. Main thread only.
//
// One fixed step:
//   1. Each collider belongs to the nearest live Rigidbody on its object or above, or to none.
//      Static colliders take their objects' placement.
//   2. Kinematic bodies take their objects' placement; a dynamic body whose object code has moved
//      since the last step is put there, keeping its velocity.
//   3. Bullet integrates the dynamic bodies (gravity, forces, drag, contacts with solid colliders);
//      each dynamic body's object takes the body's new placement.
//   4. The colliders of bodies take their objects' placement, and the trigger pairs are found: two
//      colliders whose boxes overlap (touching counts), at least one a trigger, at least one on a
//      body, not both on the same body, and on layers not ignored for each other.
//   5. Pairs that did not overlap at the step before are delivered as enter events, ordered by the
//      creation order of their colliders: by the earlier-created collider of each pair, then by the
//      other. For each pair, first the earlier collider's side hears it, then the other's; a side is
//      its object's ITriggerListener components (in component order, disabled ones included), then
//      those of its body's object if that is another object, then the collider's Rx stream.
// Joints (CharacterJoint) hold two bodies together while both are live; a joint whose bodies come
// live later is made at the next step, and one whose body leaves is dropped at once.
// A collider that is disabled, on an inactive object, or destroyed (from the Destroy call on) drops
// its pairs at once and hears nothing more; enabled again while still overlapping, it enters again
// at the next step. No allocation in a steady step.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/rx/Subscription.h"

namespace Engine {
class Globals;
}

namespace Engine::Physics {

class CharacterJoint;
class Collider;
class Rigidbody;
struct ColliderProxy;
struct BodyProxy;
struct JointProxy;

enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld {
public:
    // Layer masks: bit n stands for GameObject layer n (0 to 31).
    static constexpr int AllLayers = -1;
    static constexpr float EarthGravity = -9.81f;  // metres per second squared, along y

    // The world of the current Runtime, made and registered as a fixed-step system on first use.
    static PhysicsWorld& Current();
    static bool Exists();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& metresPerSecondSquared);

    // The first collider on a layer of the mask that the ray meets within maxDistance metres
    // (searched up to 100 km). Colliders are where the last fixed step left them (and those enabled
    // since, where they were then); call SyncTransforms first to see moves made since. A ray that
    // starts inside a box does not hit that box. Equal distances go to the earlier-created collider.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      int layerMask = AllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders take their objects' placement now, for ray casts between steps.
    void SyncTransforms();

    // Whether colliders on these two layers (0 to 31, either order, the same twice allowed) form
    // trigger pairs. Ignored, they never enter, and a pair of them overlapping now ends at the next
    // step (to enter again there if allowed again while still overlapping). Ray casts and the
    // contacts of bodies are not affected. A layer out of range is never ignored.
    void IgnoreLayerTriggers(int layerA, int layerB, bool ignore = true);
    bool LayerTriggersIgnored(int layerA, int layerB) const;

    // One fixed step of `seconds` of game time; the runtime calls it after the fixed updates.
    void Step(float seconds);

    std::size_t ColliderCount() const;     // colliders in the world (live)
    std::size_t BodyCount() const;         // rigid bodies in the world (live)
    std::size_t TriggerPairCount() const;  // trigger pairs overlapping as of the last step
    std::size_t JointCount() const;        // joints holding their bodies now
    std::int64_t StepCount() const { return _steps; }

    // Heap allocations Bullet has made in this process (it allocates through its own allocator,
    // which operator new counters do not see); for benchmarks.
    static std::uint64_t BulletAllocationCount();

private:
    friend class CharacterJoint;
    friend class Collider;
    friend class Rigidbody;
    friend class Engine::Globals;
    struct Impl;

    PhysicsWorld();

    ColliderProxy* AddCollider(Collider& collider);
    void EnableCollider(ColliderProxy& proxy);
    void DisableCollider(ColliderProxy& proxy);
    void RemoveCollider(ColliderProxy* proxy);
    void ColliderRoleChanged(ColliderProxy& proxy);

    BodyProxy* AddBody(Rigidbody& body);
    void EnableBody(BodyProxy& proxy);
    void DisableBody(BodyProxy& proxy);
    void RemoveBody(BodyProxy* proxy);
    void BodySettingsChanged(BodyProxy& proxy);  // kinematic flag, mass, drag, gravity, rotation lock

    JointProxy* AddJoint(CharacterJoint& joint);
    void EnableJoint(JointProxy& proxy);
    void DisableJoint(JointProxy& proxy);
    void RemoveJoint(JointProxy* proxy);

    std::unique_ptr<Impl> _impl;
    Vector3 _gravity{0, EarthGravity, 0};
    std::int64_t _steps = 0;
    Rx::Subscription _system;  // the fixed-step system that steps this world
};

}  // namespace Engine::Physics
