// EventAnalyticsSdk: the dependency check and typed events.
#include "services/desktop/EventAnalyticsSdk.h"

#include <spdlog/spdlog.h>

#include "services/desktop/AnalyticsLog.h"

namespace Desktop {

namespace {
// Gates events behind a deferred dependency check. CheckAndFixDependenciesAsync posts a call that
// reads the configured result and opens the gate on Available; LogEvent then turns its typed
// parameters into JSON for AnalyticsLog.
constexpr const char* Service = "firebase";
}

const char* EventAnalyticsSdk::ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

void EventAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    S().check.Post([continuation = std::move(continuation)] {
        // Read when the deferred call runs, so a result set after the request but before the
        // answer still counts.
        const DependencyStatus status = S().checkResult;
        // Set before the continuation runs, so the continuation can log events itself. A later
        // check with another result does not clear it.
        if (status == DependencyStatus::Available) S().available = true;
        if (continuation) continuation(status);
    });
}

void EventAnalyticsSdk::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void EventAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!S().available) {
        spdlog::warn("Firebase: event '{}' logged before the dependencies were resolved; dropped", name);
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visitor stores the held type as it is, so an integer 3 stays a JSON number and text "3"
    // a string. A repeated name keeps the last value.
    for (const Parameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    AnalyticsLog::Append(Service, name, std::move(params));
}

}  // namespace Desktop
