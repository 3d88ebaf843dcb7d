// RemoteConfigData: the tuning values that the remote-variable service may send, named exactly as
// the remote keys, with their defaults. Not what the game reads: RemoteConfigManager decides which
// of these are honoured and which are fixed.
#pragma once

namespace Zumbra {

struct RemoteConfigData {
    float player_speed = 70;
    float boss_level_speed_rate = 0.75f;
    int clear_unit_num = 50;
    int coin_multiplier_min = 2;
    int coin_multiplier_medium = 3;
    int coin_multiplier_max = 6;
    float start_unit_price_multiplier = 100;
    float earning_price_multiplier = 100;
    int temp_levelup_unit = 20;
    int free_bonus_level = 0;
    int blood_sucking_tap = 0;
    int skin_unlock_pattern = 1;
    float next_button_delay = 2;  // seconds
    int game_camera_damping = 1;
    int goal_multiplier = 0;
    int level_pattern = 0;
    int boss_level = 0;
    int goal_gauge = 0;
    float goal_gauge_speed = 1;
};

}  // namespace Zumbra
