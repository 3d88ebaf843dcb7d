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

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
// Materials are named, as the renderer knows them.
struct GateColorSettings {
    ComponentRef<GimmickCalculator> calculator;
    ComponentRef<Engine::MeshRenderer> renderer;
    std::string positiveMat;
    std::string negativeMat;

    bool operator==(const GateColorSettings&) const = default;
};

class GateColor : public Engine::Component, public GateColorSettings {
public:
    GateColor() = default;
    explicit GateColor(GateColorSettings settings) : GateColorSettings(std::move(settings)) {}

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        calculator.Remap(map);
        renderer.Remap(map);
    }
};

}  // namespace Zumbra::Game
