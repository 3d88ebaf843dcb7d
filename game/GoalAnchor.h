// GoalAnchor: puts its object at the loaded course's goal when it starts, so that the character
// stands just beyond the goal line whatever the course's length. Not a mover: it acts once.
// Must be created after the stage loader and before the components that use its placement.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Zumbra::Game {

class GoalAnchor : public Engine::Component {
public:
    Engine::Vector3 offset{0, 0, 8};  // metres from the goal, in world axes

protected:
    void Start() override;
};

}  // namespace Zumbra::Game
