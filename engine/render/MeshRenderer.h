// MeshRenderer: how a drawn object looks: the name of its shared material, a colour that tints it,
// and an optional property block that overrides the material's properties for this object alone.
// Not a drawer: the renderer that comes with the window reads these each frame; headless nothing
// draws them. Game logic swaps the material, the colour or the block and the view follows. A
// component, owned by its game object; main thread only.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    // Materials are named ("Ground", "Glass", "Emissive", "Unlit"); an empty name draws the plain
    // colour, lit.
    std::string sharedMaterial;
    Color color;  // RGBA as a colour picker shows it (sRGB; the renderer decodes it); white leaves the
                  // material as it is
    // Whether the object darkens the sun's light on others, and whether others darken it. Frozen
    // copies that stand in for many animated ones (the units' bite pose) switch both off.
    bool castShadows = true;
    bool receiveShadows = true;

    // Copies `block` in (an empty block removes the overrides). Never allocates. A renderer made of
    // several parts (BlendShapeMesh) hands the block on to the parts it draws.
    virtual void SetPropertyBlock(const MaterialPropertyBlock& block) { _properties = block; }
    // Copies the overrides out (empty when none were set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _properties; }
    bool HasPropertyBlock() const { return !_properties.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return _properties; }

private:
    MaterialPropertyBlock _properties;
};

}  // namespace Engine
