// BossTitlePose: where the boss's look hangs while the title is up. The boss flies ahead of the
// swarm high enough that, on the title, its rotors would be cut off by the top of the screen; until
// the level starts its look hangs `drop` metres lower, under the top edge and above the title's
// heading, and at Start it rises to its flying place in `riseSeconds`. Only the look: the boss's
// spray and its timing belong to the boss's root, which this never moves. A component on the node
// that carries the boss's model, owned by it; main thread only.
#pragma once

#include "engine/scene/Component.h"

namespace Zumbra::Game {

class BossTitlePose : public Engine::Component {
public:
    float drop = 1.5f;
    float riseSeconds = 0.8f;

protected:
    void Start() override;
};

}  // namespace Zumbra::Game
