// GameEvent: everything that can be announced on the game event bus during a level.
// Not the bus: see GameEventManager. The values are fixed; content and saves never store them.
#pragma once

#include <cstdint>
#include <string_view>

namespace Zumbra {

enum class GameEvent : std::int32_t {
    Start = 0,                 // the title was hidden by the first touch
    Goal = 1,                  // the swarm's trigger entered the goal
    MultiplierStart = 2,       // the goal-net stage begins
    MultiplierEnd = 3,         // the goal-net stage is over
    GoalGaugeStart = 4,        // the goal gauge phase begins
    GoalGaugeEnd = 5,          // the player stopped the goal gauge
    Bite = 6,                  // the units bite the victim
    BloodSucingTapStart = 7,   // the tap phase begins (the name is the published one)
    BloodSuckingTapEnd = 8,    // the tap phase ends
    BloodSucking = 9,          // blood sucking begins
    Slap = 10,                 // the victim slaps the units away
    GameClear = 11,            // the finale is over; the level is cleared
    GameOver = 12,             // the swarm ran out of units before the goal
    Result = 13,               // progress is updated; the result screens may show
    Skip = 14,                 // the player skipped the failed level
    BossLeftAttack = 15,       // the boss sprays one side
    BossRightAttack = 16,      // the boss sprays the other side
};

inline constexpr int GameEventCount = 17;

std::string_view ToString(GameEvent e);

}  // namespace Zumbra
