// BlendShapeMesh: a drawn mesh with blend-shape weights (a zapper's frame, a worn net). Plain data:
// game code sets the weights (0 to 100, as the content authors them) and the renderer that comes with
// the window shapes the mesh from them. A renderer like MeshRenderer: disabling it hides the mesh.
// A component, owned by its game object; main thread only.
#pragma once

#include <array>
#include <cassert>

#include "engine/render/MeshRenderer.h"

namespace Zumbra::Game {

class BlendShapeMesh : public Engine::MeshRenderer {
public:
    static constexpr int MaxBlendShapes = 8;

    float GetBlendShapeWeight(int index) const {
        assert(index >= 0 && index < MaxBlendShapes);
        return _weights[static_cast<std::size_t>(index)];
    }
    void SetBlendShapeWeight(int index, float weight) {
        assert(index >= 0 && index < MaxBlendShapes);
        _weights[static_cast<std::size_t>(index)] = weight;
    }

    // Sets a weight when `renderer` is a blend-shape mesh; a plain renderer (a primitive part) has no
    // shapes to wear and is left as it is.
    static void SetWeight(Engine::MeshRenderer* renderer, int index, float weight) {
        if (auto* mesh = dynamic_cast<BlendShapeMesh*>(renderer)) mesh->SetBlendShapeWeight(index, weight);
    }

private:
    std::array<float, MaxBlendShapes> _weights{};
};

}  // namespace Zumbra::Game
