// CourseComponents: registers the course's component types (gates, drops, hazards, nets, the swarm's
// contact box and their data components) with the engine's ComponentRegistry, so that stage content
// can place them by type name. Not the physics types (BoxCollider, Rigidbody): physics registers
// those. Call once at start-up, before any stage template is built; calling again re-registers the
// same builders. The entries' fields are documented in content/README.md. Main thread only.
#pragma once

namespace Zumbra::Game {

void RegisterCourseComponents();

}  // namespace Zumbra::Game
