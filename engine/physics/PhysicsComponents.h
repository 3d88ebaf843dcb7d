// PhysicsComponents: registers the physics component types (BoxCollider, Rigidbody) with the
// ComponentRegistry so that content can place them. Not the physics itself. Call once at start-up,
// before any template is loaded (templates drop entries of types unknown when they are read).
#pragma once

namespace Engine::Physics {

void RegisterPhysicsComponents();

}  // namespace Engine::Physics
