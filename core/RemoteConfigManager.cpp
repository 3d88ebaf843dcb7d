// RemoteConfigManager: filling the record from the service's text values.
#include "core/RemoteConfigManager.h"

#include <charconv>
#include <cmath>

#include <spdlog/spdlog.h>

#include "kit/Kit.h"
#include "kit/RemoteVariables.h"

namespace Zumbra {

namespace {

// Succeeds only when the whole text is one int; out is written last, so a failure leaves it alone.
// Take gets this overload or the float one by the type of its field.
bool ParseValue(const std::string& text, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use: "50x" yields 50 but leaves end before
    // the x, and "70.5" stops at the point, so both fail. A number beyond the int range sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool ParseValue(const std::string& text, float& out) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan". A NaN has to be stopped here, because it would pass
    // both range tests in Take, where each comparison with it is false.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A value from `min` to `max`; anything else is logged and the field keeps what it had.
template <class T>
void Take(const std::map<std::string, std::string>& variables, const char* name, T& field, T min, T max) {
    auto it = variables.find(name);
    if (it == variables.end() || it->second.empty()) return;
    T value = field;
    if (!ParseValue(it->second, value) || value < min || value > max)
        spdlog::warn("RemoteConfig: \"{}\" = \"{}\" is not {} from {} to {}; keeping {}", name, it->second,
                     std::is_same_v<T, int> ? "an integer" : "a number", min, max, field);
    else
        field = value;
}

}  // namespace

void RemoteConfigManager::Load(const std::map<std::string, std::string>& variables) {
    // The first delivery wins: a later call changes nothing, even for variables that were missing
    // or refused the first time.
    if (S().loaded) return;
    RemoteConfigData& d = S().data;
    // T is deduced from the field and both limits together, so a float field needs float limits; 0
    // in place of 0.0f would not compile.
    Take(variables, "player_speed", d.player_speed, 0.01f, 10000.0f);
    Take(variables, "boss_level_speed_rate", d.boss_level_speed_rate, 0.01f, 100.0f);
    Take(variables, "clear_unit_num", d.clear_unit_num, 0, 100000);
    Take(variables, "coin_multiplier_min", d.coin_multiplier_min, 1, 1000);
    Take(variables, "coin_multiplier_medium", d.coin_multiplier_medium, 1, 1000);
    Take(variables, "coin_multiplier_max", d.coin_multiplier_max, 1, 1000);
    Take(variables, "start_unit_price_multiplier", d.start_unit_price_multiplier, 0.0f, 1e6f);
    Take(variables, "earning_price_multiplier", d.earning_price_multiplier, 0.0f, 1e6f);
    Take(variables, "temp_levelup_unit", d.temp_levelup_unit, 0, 100000);
    Take(variables, "free_bonus_level", d.free_bonus_level, 0, 1000);
    Take(variables, "blood_sucking_tap", d.blood_sucking_tap, 0, 1000);
    Take(variables, "skin_unlock_pattern", d.skin_unlock_pattern, 0, 1000);
    Take(variables, "next_button_delay", d.next_button_delay, 0.0f, 60.0f);
    Take(variables, "game_camera_damping", d.game_camera_damping, 0, 1000);
    Take(variables, "goal_multiplier", d.goal_multiplier, 0, 1000);
    Take(variables, "level_pattern", d.level_pattern, 0, 1000);
    Take(variables, "boss_level", d.boss_level, 0, 1000);
    Take(variables, "goal_gauge", d.goal_gauge, 0, 1000);
    Take(variables, "goal_gauge_speed", d.goal_gauge_speed, 0.01f, 100.0f);
    // Set even when every value was refused, so IsLoaded tells of a delivery, not of changed
    // values.
    S().loaded = true;
}

void RemoteConfigManager::Initialize() {
    Vantrel::TovikKit::Kit::WhenInitialized([] { Load(Vantrel::TovikKit::RemoteVariables::All()); });
}

}  // namespace Zumbra
