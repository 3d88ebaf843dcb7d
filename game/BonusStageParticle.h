// BonusStageParticle: dresses a bonus level with effects: when it starts on a bonus level it spawns
// one of each of its effect templates under its own transform. Not a watcher: it checks the level
// once, and effects already made stay when the flag turns off. A component owned by its object;
// the effects are its object's children. Main thread only.
#pragma once

#include <vector>

#include "core/PlayData.h"
#include "engine/scene/Component.h"
#include "game/EffectTemplate.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
struct BonusStageParticleSettings {
    std::vector<EffectTemplate> particles;

    bool operator==(const BonusStageParticleSettings&) const = default;
};

class BonusStageParticle : public Engine::Component, public BonusStageParticleSettings {
public:
    BonusStageParticle() = default;
    explicit BonusStageParticle(BonusStageParticleSettings settings)
        : BonusStageParticleSettings(std::move(settings)) {}

protected:
    void Start() override {
        if (!PlayData::Instance().IsBonusLevel) return;
        for (const EffectTemplate& particle : particles)
            particle.Spawn(&GetTransform());
    }
};

}  // namespace Zumbra::Game
