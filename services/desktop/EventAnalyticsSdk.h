// EventAnalyticsSdk: the event-analytics service on the desktop (it stands in for Firebase
// Analytics): an asynchronous dependency check that must report Available before events are
// taken, then events by name with typed parameters (integer, floating, text), written to
// analytics.log as service "firebase". Not the game's sink (see TovikKitIntegration::
// FirebaseAnalytics). Static; main thread only; the check needs a Runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Globals.h"
#include "kit/DeferredCall.h"

namespace Desktop {

class EventAnalyticsSdk {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };

    // The check's continuation runs on the next frame, in the timer phase, with the configured
    // result (Available unless a test sets another). A second check before the first has answered
    // replaces it.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    static void SetDependencyCheckResult(DependencyStatus status) { S().checkResult = status; }
    static bool IsAvailable() { return S().available; }

    // Dropped (and logged) until a check has answered Available.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    static const char* ToString(DependencyStatus status);

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        DependencyStatus checkResult = DependencyStatus::Available;
        bool available = false;
        Vantrel::TovikKit::DeferredCall check;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Desktop
