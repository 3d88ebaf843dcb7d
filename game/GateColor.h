// GateColor: gives a gate's renderer the positive or the negative material of its operation while
// the course is being authored. Not used in play: a gate then keeps the material stored with the
// content. A component on the gate, owned by it; main thread only.
#pragma once

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"
#include "game/GimmickCalculator.h"

namespace Zumbra::Game {

class GateColor : public Engine::Component {
public:
    // Designer-set. Materials are named, as the renderer knows them.
    ComponentRef<GimmickCalculator> calculator;
    ComponentRef<Engine::MeshRenderer> renderer;
    std::string positiveMat;
    std::string negativeMat;

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        calculator.Remap(map);
        renderer.Remap(map);
    }
};

}  // namespace Zumbra::Game
