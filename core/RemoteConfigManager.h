// RemoteConfigManager: the tuning values of the game. Four come from the remote-variable service
// once it has delivered (player_speed, clear_unit_num, coin_multiplier_min and _medium); every other
// value, and every switch, is fixed here whatever the service sends. Not the service: it is reached
// through the publisher kit. Static; main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Globals.h"
#include "core/RemoteConfigData.h"

namespace Zumbra {

class RemoteConfigManager {
public:
    // The record as delivered (defaults until the service has delivered).
    static const RemoteConfigData& Data() { return S().data; }

    // Remote values.
    static float player_speed() { return S().data.player_speed; }
    static int clear_unit_num() { return S().data.clear_unit_num; }
    static int coin_multiplier_min() { return S().data.coin_multiplier_min; }
    static int coin_multiplier_medium() { return S().data.coin_multiplier_medium; }
    // Fixed values.
    static float boss_level_speed_rate() { return 0.75f; }
    static int coin_multiplier_max() { return 6; }
    static float start_unit_price_multiplier() { return 100; }
    static float earning_price_multiplier() { return 100; }
    static int temp_levelup_unit() { return 20; }
    static int free_bonus_level() { return 0; }
    static int blood_sucking_tap() { return 0; }
    static int skin_unlock_pattern() { return 1; }
    static float next_button_delay() { return 2; }  // seconds of real time
    static int game_camera_damping() { return 1; }
    static int goal_multiplier() { return 0; }
    static int level_pattern() { return 0; }
    static int boss_level() { return 1; }
    static int goal_gauge() { return 0; }
    static float goal_gauge_speed() { return 1; }

    // Switches: on exactly when the fixed value of their key is not 0.
    static bool IsFreeBonusLevelEnabled() { return free_bonus_level() != 0; }
    static bool IsBloodSuckingTapEnabled() { return blood_sucking_tap() != 0; }
    static bool IsGameCameraDampingEnabled() { return game_camera_damping() != 0; }
    static bool IsGoalMultiplierEnabled() { return goal_multiplier() != 0; }
    static bool IsBossLevelEnabled() { return boss_level() != 0; }
    static bool IsGoalGaugeEnabled() { return goal_gauge() != 0; }

    // True once the remote-variable service has delivered.
    static bool IsLoaded() { return S().loaded; }

    // Once at application start: asks the service kit to call back when it has initialised, and
    // then loads its remote variables into the record.
    static void Initialize();

    // Fills the record from the service's variables (name -> text), once per run: a missing or empty
    // variable keeps the default; one that does not parse as the field's type keeps it and is logged.
    static void Load(const std::map<std::string, std::string>& variables);

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        RemoteConfigData data{};
        bool loaded = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
