// BossSpraySide: moves the boss's spray to the side it announces (left or right of the course),
// which the boss's "Left" and "Right" animations would do; it listens to the attack events. Not the
// attack rhythm: BossSpray publishes the events. On the spray's object, under the boss.
#pragma once

#include "engine/scene/Component.h"

namespace Zumbra::Game {

class BossSpraySide : public Engine::Component {
public:
    float sideX = 2.6f;  // metres from the centre line to the middle of a side

protected:
    void OnCreate() override;
};

}  // namespace Zumbra::Game
