// GateLabel: keeps a gate's world-space label in step with its operation while the course is being
// authored. Not used in play: a gate then shows the label stored with the content. A component on
// the gate, owned by it; main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "game/ComponentRef.h"
#include "game/GimmickCalculator.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct GateLabelSettings {
    ComponentRef<GimmickCalculator> calculator;
    ComponentRef<WorldText> label;

    bool operator==(const GateLabelSettings&) const = default;
};

class GateLabel : public Engine::Component, public GateLabelSettings {
public:
    GateLabel() = default;
    explicit GateLabel(GateLabelSettings settings) : GateLabelSettings(std::move(settings)) {}
    GateLabel(ComponentRef<GimmickCalculator> calc, ComponentRef<WorldText> text)
        : GateLabelSettings{std::move(calc), std::move(text)} {}

protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        calculator.Remap(map);
        label.Remap(map);
    }
};

}  // namespace Zumbra::Game
