// SwarmComponents: registers the component types of the swarm, its course path and its cameras with
// the engine's ComponentRegistry, so that stage and swarm templates can place them by type name.
// Not the course's gates and hazards (RegisterCourseComponents) nor physics types. Call once at
// start-up, before any template is built; calling again re-registers the same builders. Main thread.
//
// Types and fields (references are paths from the entry's node: "" the node, ".." its parent,
// "A/B" a descendant; a component reference means the first one of that type on that object):
//   CoursePath            points: [[x, y, z], ...], 3n+1 points, n >= 1 (required)
//   PlayerUnitNode        sensitivity (number, 0..1 used)
//   PlayerFlockManager    collider (path, default the node's PlayerCollider), prefab (path, required:
//                         the unit template, keep it inactive), flockHead (path, required), stockMax
//                         (integer >= 0), space, spaceZ, flockSizeMax (numbers)
//   PlayerUnitCount       countLabel (path, default the node's WorldText), target (path),
//                         sensitivity (number), gameCamera (path)
//   PlayerLocomotion      rigidbody (path, default the node), horizontalLocomotion (path), sensitivity,
//                         limit, overrun, multiplierSpeed (numbers)
//   GameCamera            virtualCamera (path, default the node)
//   VirtualCameraManager  cameras: [path, ...] in the order Game, Bite, Multiplier, Result
//   ActiveOnlyBonusLevel  no fields
//   BonusStageParticle    particles: [address, ...] of effect templates
//   Camera                fieldOfView (degrees), nearClip, farClip (metres)
//   VirtualCamera         priority (integer), follow, lookAt (paths)
//   CameraFollowBody      followOffset ([x, y, z]), xDamping, yDamping, zDamping (numbers >= 0)
#pragma once

namespace Zumbra::Game {

void RegisterSwarmComponents();

}  // namespace Zumbra::Game
