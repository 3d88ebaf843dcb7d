// RemoteConfigManager: filling the record from the service's text values.
#include "core/RemoteConfigManager.h"

#include <charconv>
#include <cmath>

#include <spdlog/spdlog.h>

#include "kit/Kit.h"
#include "kit/RemoteVariables.h"

namespace Zumbra {

namespace {

bool ParseValue(const std::string& text, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool ParseValue(const std::string& text, float& out) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class T>
void Take(const std::map<std::string, std::string>& variables, const char* name, T& field) {
    auto it = variables.find(name);
    if (it == variables.end() || it->second.empty()) return;
    if (!ParseValue(it->second, field))
        spdlog::warn("RemoteConfig: \"{}\" = \"{}\" is not a valid {}; keeping {}", name, it->second,
                     std::is_same_v<T, int> ? "integer" : "number", field);
}

}  // namespace

void RemoteConfigManager::Load(const std::map<std::string, std::string>& variables) {
    if (S().loaded) return;
    RemoteConfigData& d = S().data;
    Take(variables, "player_speed", d.player_speed);
    Take(variables, "boss_level_speed_rate", d.boss_level_speed_rate);
    Take(variables, "clear_unit_num", d.clear_unit_num);
    Take(variables, "coin_multiplier_min", d.coin_multiplier_min);
    Take(variables, "coin_multiplier_medium", d.coin_multiplier_medium);
    Take(variables, "coin_multiplier_max", d.coin_multiplier_max);
    Take(variables, "start_unit_price_multiplier", d.start_unit_price_multiplier);
    Take(variables, "earning_price_multiplier", d.earning_price_multiplier);
    Take(variables, "temp_levelup_unit", d.temp_levelup_unit);
    Take(variables, "free_bonus_level", d.free_bonus_level);
    Take(variables, "blood_sucking_tap", d.blood_sucking_tap);
    Take(variables, "skin_unlock_pattern", d.skin_unlock_pattern);
    Take(variables, "next_button_delay", d.next_button_delay);
    Take(variables, "game_camera_damping", d.game_camera_damping);
    Take(variables, "goal_multiplier", d.goal_multiplier);
    Take(variables, "level_pattern", d.level_pattern);
    Take(variables, "boss_level", d.boss_level);
    Take(variables, "goal_gauge", d.goal_gauge);
    Take(variables, "goal_gauge_speed", d.goal_gauge_speed);
    S().loaded = true;
}

void RemoteConfigManager::Initialize() {
    Vantrel::TovikKit::Kit::WhenInitialized([] { Load(Vantrel::TovikKit::RemoteVariables::All()); });
}

}  // namespace Zumbra
