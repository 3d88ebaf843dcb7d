// Physics: the short way in for game code: ray casts, layer masks and gravity of the current world,
// and the physics types. Not the world itself: PhysicsWorld.h says how a step goes. Main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::Physics {

inline constexpr int AllLayers = PhysicsWorld::AllLayers;

// The mask of one layer (0 to 31); combine with |.
constexpr int LayerMask(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

// See PhysicsWorld::Raycast.
inline std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         int layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

inline Vector3 Gravity() {
    return PhysicsWorld::Current().Gravity();
}
inline void SetGravity(const Vector3& metresPerSecondSquared) {
    PhysicsWorld::Current().SetGravity(metresPerSecondSquared);
}

}  // namespace Engine::Physics
