// StageSetup: what the main scene adds to the course once the stage has loaded (it starts right after
// the StageLoader on the same object, so the stage's objects are there):
// - the bonus look: a StageRenderer on every renderer of the course's ground (material "Ground"),
//   showing "BonusGround" while the level is a bonus level;
// - with the goal-net stage switched on (MultiplierNetManager::IsStageEnabled), the row's manager on
//   the parent of the stage's goal nets, the nets in the order the swarm meets them (along +z); a
//   stage without nets gets an empty row, logged, so the finale's wait for MultiplierEnd still ends.
//   A stage that places its own manager keeps it. Switched off, nothing is added: the stage's nets
//   stay in their hidden node.
// Not the loader, and not the look or the nets themselves. A component of the main scene.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace Zumbra::Game {

class StageSetup : public Engine::Component {
public:
    static constexpr std::string_view GroundMaterial = "Ground";
    static constexpr std::string_view BonusMaterial = "BonusGround";

protected:
    void Start() override;

private:
    void DressGround();
    void BuildGoalNets();
};

}  // namespace Zumbra::Game
