// Kit: the publisher's service kit on the desktop: its start-up and its initialised notification.
// Initialize reads the kept consent answer (opening the dialog when there is none) and reports
// initialised after a start-up delay. At that moment, in this order: a preset consent answer
// closes the dialog, the remote variables are read, the advert service starts loading, and every
// waiting callback runs in the order given. Call it after the other start-up hooks have registered.
// Not the analytics sinks (see TovikKitIntegration). Static; main thread; needs a Runtime.
#pragma once

#include <functional>
#include <vector>

#include "engine/rx/Subscription.h"
#include "kit/KitSettings.h"

namespace Vantrel::TovikKit {

class Kit {
public:
    // Once per run; later calls do nothing.
    static void Initialize(const KitSettings& settings = {});
    static bool IsInitialized() { return _initialized; }
    static bool IsStarted() { return _started; }
    static const KitSettings& Settings() { return _settings; }

    // Calls `callback` once the kit has initialised: at once when it already has.
    static void WhenInitialized(std::function<void()> callback);

    // Back to before Initialize, with the kit's parts: analytics sinks, adverts, remote variables,
    // consent and the log level. Call it before the test's Runtime ends or after, never during a
    // callback of the kit.
    static void ResetForTests();

private:
    static void ReportInitialized();

    static inline KitSettings _settings;
    static inline bool _started = false;
    static inline bool _initialized = false;
    static inline std::vector<std::function<void()>> _waiting;
    static inline Engine::Rx::Subscription _startup;
};

}  // namespace Vantrel::TovikKit
