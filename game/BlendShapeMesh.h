// BlendShapeMesh: the course's name for the engine's blend-shape model (engine/render/BlendShapeMesh.h):
// the zapper's frame and net and the goal nets set weight 0 to show wear. Not a type of its own.
#pragma once

#include "engine/render/BlendShapeMesh.h"

namespace Zumbra::Game {

using BlendShapeMesh = Engine::BlendShapeMesh;

}  // namespace Zumbra::Game
