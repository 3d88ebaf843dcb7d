// GameEvent names, for logs and the headless report.
#include "core/GameEvent.h"

namespace Zumbra {

std::string_view ToString(GameEvent e) {
    // The slot is the enumerator's value, so this list must keep the order of GameEvent.
    static constexpr std::string_view names[GameEventCount] = {
        "Start", "Goal", "MultiplierStart", "MultiplierEnd", "GoalGaugeStart", "GoalGaugeEnd",
        "Bite", "BloodSucingTapStart", "BloodSuckingTapEnd", "BloodSucking", "Slap", "GameClear",
        "GameOver", "Result", "Skip", "BossLeftAttack", "BossRightAttack"};
    const auto i = static_cast<int>(e);
    // Both bounds are tested before indexing, so a cast value such as -1 or 17 gives "Unknown".
    return i >= 0 && i < GameEventCount ? names[i] : std::string_view("Unknown");
}

}  // namespace Zumbra
