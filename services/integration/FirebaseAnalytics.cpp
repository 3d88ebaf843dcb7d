// FirebaseAnalytics: queueing until the dependency check, then typed parameters.
#include "services/integration/FirebaseAnalytics.h"

#include <spdlog/spdlog.h>

#include "services/desktop/EventAnalyticsSdk.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKitIntegration {

using Desktop::EventAnalyticsSdk;
using TovikKit::Logger;
using TovikKit::LogLevel;

// Holds events back until the dependency check answers Available, then sends them with typed
// parameters. LogEvent serves both stages: before the initialized flag is set it queues, and
// afterwards the same function is used to drain the queue and to send new events directly.
void FirebaseAnalytics::Initialize() {
    if (S().initialized || S().checkStarted) return;
    // Never reset, so a second call cannot start another check, whether the first is still pending
    // or has failed.
    S().checkStarted = true;
    EventAnalyticsSdk::CheckAndFixDependenciesAsync([](EventAnalyticsSdk::DependencyStatus status) {
        const char* name = EventAnalyticsSdk::ToString(status);
        if (status != EventAnalyticsSdk::DependencyStatus::Available) {
            spdlog::error("Firebase: Could not resolve all Firebase dependencies: {0}", name);
            return;
        }
        spdlog::info("Firebase: Resolve complete Firebase dependencies: {0}", name);
        // Must come before the drain: with the flag still false, LogEvent would put each event
        // back in the queue and ProcessEventQueue would never finish.
        S().initialized = true;
        S().eventQueue.ProcessEventQueue(&FirebaseAnalytics::LogEvent);
    });
}

void FirebaseAnalytics::LogEvent(const TovikKit::KitEvent& kitEvent) {
    if (!S().initialized) {
        S().eventQueue.Enqueue(kitEvent.eventName, kitEvent.eventParams);
        return;
    }
    // Checked only once initialised, so an unnamed event still counts as queued until the drain
    // discards it.
    if (kitEvent.eventName.empty()) return;
    if (kitEvent.eventParams.empty()) {
        EventAnalyticsSdk::LogEvent(kitEvent.eventName);
    } else {
        std::vector<EventAnalyticsSdk::Parameter> parameters;
        parameters.reserve(kitEvent.eventParams.size());
        for (const auto& [key, value] : kitEvent.eventParams) {
            // Only the parameter is skipped: an event with three, one of them under an empty key,
            // goes out with two.
            if (key.empty()) continue;
            if (value.IsInteger())
                parameters.push_back({key, value.AsInteger()});
            else if (value.IsFloating())
                parameters.push_back({key, value.AsFloating()});
            else
                parameters.push_back({key, value.ToString()});
        }
        EventAnalyticsSdk::LogEvent(kitEvent.eventName, parameters);
    }
    Logger::Log(LogLevel::Default, "Log firebase event: {0} : Param Count = {1}", kitEvent.eventName,
                kitEvent.eventParams.size());
}

}  // namespace Vantrel::TovikKitIntegration
