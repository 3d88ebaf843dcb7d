// Adjust: the attribution sink and start-up. Before the attribution SDK has started, events are
// dropped, not queued; afterwards each kit event is tracked with its name as the event token and
// its parameters as text callback parameters. Not the SDK (Desktop::AttributionSdk). Static; lives
// for the run; main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/Globals.h"
#include "kit/KitEvent.h"

namespace Vantrel::TovikKitIntegration {

class Adjust {
public:
    static bool Initialized() { return S().initialized; }
    // Starts the SDK once (production, log level Info, suppressible, sending in background), from
    // a persistent scene object named "Adjust"; then the WhenInitialized callback.
    static void Initialize(const std::string& appToken);
    // Runs after Initialize; at once when the sink is already initialised.
    static void WhenInitialized(std::function<void()> callback);
    // Asks the SDK to forget this device.
    static void GDPRForgetMe();
    static void LogEvent(const TovikKit::KitEvent& kitEvent);

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool initialized = false;
        std::function<void()> onInitialized;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKitIntegration
