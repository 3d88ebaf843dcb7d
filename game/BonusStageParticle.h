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

class BonusStageParticle : public Engine::Component {
public:
    // Designer-set.
    std::vector<EffectTemplate> particles;

    BonusStageParticle() = default;
    BonusStageParticle(const BonusStageParticle& other) : Component(other), particles(other.particles) {}

protected:
    void Start() override {
        if (!PlayData::Instance().IsBonusLevel) return;
        for (const EffectTemplate& particle : particles)
            particle.Spawn(&GetTransform());
    }
};

}  // namespace Zumbra::Game
