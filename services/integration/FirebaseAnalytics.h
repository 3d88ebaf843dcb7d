// FirebaseAnalytics: the event-analytics sink and start-up. Events wait in a queue until the
// service's dependency check has answered Available, then go out oldest first; each parameter is
// sent as an integer, a floating value or text by its type. A failed check leaves the sink queueing
// for the rest of the run. Not the SDK (Desktop::EventAnalyticsSdk). Static; main thread only.
#pragma once

#include "engine/Globals.h"
#include "services/integration/EventQueue.h"
#include "kit/KitEvent.h"

namespace Vantrel::TovikKitIntegration {

class FirebaseAnalytics {
public:
    static bool Initialized() { return S().initialized; }
    // Starts the dependency check once; it answers on a later frame.
    static void Initialize();
    static void LogEvent(const TovikKit::KitEvent& kitEvent);
    static std::size_t QueuedCount() { return S().eventQueue.Count(); }

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        EventQueue eventQueue;
        bool initialized = false;
        bool checkStarted = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKitIntegration
