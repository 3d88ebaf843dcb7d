// MultiplierNet: one net of the optional goal-net stage. Its body is a "BreakableObstacle" trigger:
// the swarm ("Player") is held at it and pays one unit per hit interval, on real time, until the
// net's hit points are used up; then the net breaks, switches its collider off (the swarm flies on to
// the next net) and swaps its look by flipping its direct children. Not the row: MultiplierNetManager
// sets the multiplier. A component on the net, owned by it; set up at its start. Main thread only.
#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"
#include "game/UnitDrain.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct MultiplierNetSettings : UnitDrainSettings {
    ComponentRef<Engine::MeshRenderer> netRenderer;  // blend shape 0 shows wear

    bool operator==(const MultiplierNetSettings&) const = default;
};

class MultiplierNet : public Engine::Component, public MultiplierNetSettings {
public:
    MultiplierNet() = default;
    explicit MultiplierNet(MultiplierNetSettings settings) : MultiplierNetSettings(std::move(settings)) {}
    // A clone has the settings and none of the hits.
    MultiplierNet(const MultiplierNet&) = default;

    // True while the net's collider is switched on.
    bool IsAlive() const;
    int Damage() const { return _drain.Damage(); }

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        netRenderer.Remap(map);
        collider.Remap(map);
    }

private:
    void OnDamaged();

    UnitDrain _drain;
};

}  // namespace Zumbra::Game
