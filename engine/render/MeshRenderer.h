// MeshRenderer: how a drawn object looks: the name of its shared material and a colour that tints
// it. Not a drawer: the renderer that comes with the window reads these each frame; headless
// nothing draws them. Game logic swaps the material or the colour and the view follows. A
// component, owned by its game object; main thread only.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    // Materials are named ("Road", "Road/Bonus"); an empty name draws the plain colour.
    std::string sharedMaterial;
    Color color;  // linear RGBA; white leaves the material as it is
};

}  // namespace Engine
