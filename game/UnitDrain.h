// UnitDrain: the hit of a hazard that holds the swarm and takes a unit a hit until its hit points
// are spent (the bug zapper, the goal net). One rule for both, so that they cannot drift apart.
#pragma once

#include <algorithm>

#include "core/PlayData.h"

namespace Zumbra::Game {

// One hit: a unit leaves the swarm and the hazard takes a point of damage. False, with nothing
// changed, once the hazard is broken or the swarm is empty: the caller stops its hits then.
inline bool DrainOneUnit(int& damage, int hp) {
    PlayData& play = PlayData::Instance();
    if (damage >= hp || play.UnitCount() <= 0) return false;
    damage = std::min(damage + 1, hp);
    play.SetUnitCount(play.UnitCount() - 1);
    return true;
}

}  // namespace Zumbra::Game
