// FirebaseAnalytics: the event-analytics sink and start-up. Events wait in a queue until the
// service's dependency check has answered Available, then go out oldest first; each parameter is
// sent as an integer, a floating value or text by its type. A failed check leaves the sink queueing
// for the rest of the run. Not the SDK (Desktop::EventAnalyticsSdk). Static; main thread only.
#pragma once

#include "services/integration/EventQueue.h"
#include "kit/KitEvent.h"

namespace Vantrel::TovikKitIntegration {

class FirebaseAnalytics {
public:
    static bool Initialized() { return _initialized; }
    // Starts the dependency check once; it answers on a later frame.
    static void Initialize();
    static void LogEvent(const TovikKit::KitEvent& kitEvent);
    static std::size_t QueuedCount() { return _eventQueue.Count(); }

    static void ResetForTests();

private:
    static inline EventQueue _eventQueue;
    static inline bool _initialized = false;
    static inline bool _checkStarted = false;
};

}  // namespace Vantrel::TovikKitIntegration
