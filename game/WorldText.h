// WorldText: the game's name for the engine's world-placed text (a gate's operation, a zapper's
// remaining points). The type itself lives in engine/ui/WorldText.h with the pass that draws it.
#pragma once

#include "engine/ui/WorldText.h"

namespace Zumbra::Game {
using WorldText = Engine::WorldText;
}  // namespace Zumbra::Game
