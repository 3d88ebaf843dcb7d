// GateLook: the gates as the player sees them during a run. Their value labels are drawn over
// everything in the world (the boss flying ahead would otherwise hide the value of the gate behind
// it), and a gate the swarm has left behind is hidden once it is BehindMetres behind the swarm, so
// the gates already passed do not crowd the bottom of the screen near the camera. Only the look:
// the gates' colliders, rules and labels' texts are untouched, so a run plays the same headless.
// A component of the main scene on the stage's object, after the stage's loader and set-up;
// `swarm` is the swarm's root. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class MeshPart;
class WorldText;
}  // namespace Engine

namespace Zumbra::Game {

class GateLook : public Engine::Component {
public:
    static constexpr float BehindMetres = 6.0f;

    Engine::Handle<Engine::GameObject> swarm;

    // Gates found at start, hidden so far.
    std::size_t GateCount() const { return _gates.size(); }
    std::size_t HiddenCount() const { return _hidden; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Gate {
        Engine::Handle<Engine::GameObject> object;
        float z = 0;  // world depth of the gate's plane
    };
    std::vector<Gate> _gates;  // nearest first
    std::size_t _hidden = 0;   // the first _hidden gates are hidden
    std::vector<Engine::MeshPart*> _parts;  // scratch, kept to spare the frames allocations
    std::vector<Engine::WorldText*> _texts;
};

}  // namespace Zumbra::Game
