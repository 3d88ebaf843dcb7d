// PoseBake: freezes the pose a model shows now into a copy made of plain parts, for drawing many
// still copies of one animated model cheaply. Not an animation: the copy has no animator and no
// blend shapes, and never moves by itself. Builds objects in the current scene; main thread only.
#pragma once

#include <string>

namespace Engine {

class GameObject;
class Transform;

// Builds under `parent` an object named after `animated` with "_baked" appended, at `animated`'s
// local position, rotation and scale; under it, one object per active, enabled MeshPart found
// under `animated` (itself included, depth first in child order), named after the part's object
// and placed where the part is now relative to `animated`. Each holds a MeshPart of the same
// shape, material, colour and property block that casts and receives no shadows and is drawn
// coarser at the low look (MeshPart::coarserAtLow). Particles are
// not parts and are left out. Returns the "_baked" object.
GameObject& BakePose(const GameObject& animated, Transform& parent);

}  // namespace Engine
