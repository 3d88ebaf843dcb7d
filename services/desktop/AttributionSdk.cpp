// AttributionSdk: start-up, token checks and the forget-me switch.
#include "services/desktop/AttributionSdk.h"

#include <spdlog/spdlog.h>

#include "services/desktop/AnalyticsLog.h"

namespace Desktop {

namespace {
// Keeps a small state machine for attribution: Start stores the configuration once, TrackEvent
// lets an event through only when started, not forgotten and well formed, and GdprForgetMe closes
// the gate for the run. Accepted calls go to AnalyticsLog, while messages about them go through
// Log, which follows the stored configuration.
constexpr const char* Service = "adjust";
}

AttributionSdk::Config& AttributionSdk::CurrentConfig() {
    return S().config;
}

void AttributionSdk::Log(LogLevel level, const std::string& line) {
    // Levels compare by enum order: with Info set, Debug is dropped while Warn passes.
    if (level < CurrentConfig().logLevel || CurrentConfig().logLevel == LogLevel::Suppress) return;
    if (CurrentConfig().logDelegate)
        CurrentConfig().logDelegate("Adjust: " + line);
    else
        spdlog::info("Adjust: {}", line);
}

bool AttributionSdk::IsValidEventToken(const std::string& token) {
    // For example "abc123" passes, while "ABC123" and "abc12" do not.
    if (token.size() != 6) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void AttributionSdk::Start(const Config& config) {
    if (S().started) {
        Log(LogLevel::Error, "already started; the second start is ignored");
        return;
    }
    if (config.appToken.empty()) {
        // Started stays false here, so a later Start with a token can still succeed.
        spdlog::error("Adjust: no app token; the SDK does not start");
        return;
    }
    // Stored before the first Log call, so the start line already obeys the new level and
    // delegate.
    CurrentConfig() = config;
    S().started = true;
    const bool production = config.environment == Environment::Production;
    Log(LogLevel::Info, std::string("started in ") + (production ? "production" : "sandbox") +
                            " with app token '" + config.appToken + "'");
    AnalyticsLog::Append(Service, "start",
                         {{"appToken", config.appToken},
                          {"environment", production ? "production" : "sandbox"},
                          {"sendInBackground", config.sendInBackground}});
}

void AttributionSdk::TrackEvent(const Event& event) {
    if (!S().started) {
        spdlog::warn("Adjust: event '{}' tracked before the SDK started; dropped", event.eventToken);
        return;
    }
    if (S().forgotten) {
        Log(LogLevel::Warn, "event '" + event.eventToken + "' not tracked: the device was forgotten");
        return;
    }
    if (!IsValidEventToken(event.eventToken)) {
        Log(LogLevel::Error, "malformed event token '" + event.eventToken + "'; event dropped");
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps its last value: ("a","1") then ("a","2") gives {"a":"2"}.
    for (const auto& [key, value] : event.callbackParameters)
        params[key] = value;
    AnalyticsLog::Append(Service, event.eventToken, std::move(params));
    Log(LogLevel::Info, "event '" + event.eventToken + "' tracked");
}

void AttributionSdk::GdprForgetMe() {
    // Does not require a start. If called first, Start still works afterwards but its events are
    // dropped; repeats write no second record.
    if (S().forgotten) return;
    S().forgotten = true;
    AnalyticsLog::Append(Service, "gdpr_forget_me");
    Log(LogLevel::Info, "the device is forgotten; tracking stops");
}

}  // namespace Desktop
