// The parts of the main scene that BuildMainScene puts together (internal to game/MainScene).
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

// The units of the swarm: the head, the unit template and the flock under `steering`; the count label.
void BuildSwarmUnits(Engine::GameObject& swarm, Engine::GameObject& steering, Engine::Physics::BoxCollider& box);
// The camera rig (run, bite, nets and result shots; the finale's director switches them); the
// result shot frames the swarm with the character at the goal.
void BuildCameras(Engine::GameObject& swarm, Engine::GameObject& steering, Engine::GameObject& character);

}  // namespace Zumbra::Game
