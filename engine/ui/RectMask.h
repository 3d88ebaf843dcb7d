// RectMask: clips what its object's descendants draw, and where they catch the pointer, to the
// object's own rect (a scroll view's viewport). Masks nest: a child mask clips inside its parent's.
// Drawn by the UI pass with a scissor rect; the event system skips hits outside it. No state of its
// own besides being enabled. Owned by its game object; main thread only.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class RectMask : public Component {};

}  // namespace Engine
