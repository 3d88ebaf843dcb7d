// GateLabel: keeps a gate's world-space label in step with its operation while the course is being
// authored. Not used in play: a gate then shows the label stored with the content. A component on
// the gate, owned by it; main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "game/ComponentRef.h"
#include "game/GimmickCalculator.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

class GateLabel : public Engine::Component {
public:
    // Designer-set.
    ComponentRef<GimmickCalculator> calculator;
    ComponentRef<WorldText> label;

    GateLabel() = default;
    GateLabel(ComponentRef<GimmickCalculator> calc, ComponentRef<WorldText> text)
        : calculator(std::move(calc)), label(std::move(text)) {}

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        calculator.Remap(map);
        label.Remap(map);
    }
};

}  // namespace Zumbra::Game
