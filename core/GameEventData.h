// GameEventData: an announcement that carries a value, on the bus's value channel.
// Not used by the game's own components (they announce plain events); there for those that need it.
#pragma once

#include <any>

#include "core/GameEvent.h"

namespace Zumbra {

struct GameEventData {
    GameEvent EventType = GameEvent::Start;
    std::any Value;  // may be empty
};

}  // namespace Zumbra
