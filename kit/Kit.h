// Kit: the publisher's service kit on the desktop: its start-up and its initialised notification.
// Initialize reads the kept consent answer (opening the dialog when there is none) and reports
// initialised after a start-up delay. At that moment, in this order: a preset consent answer
// closes the dialog, the remote variables are read, the advert service starts loading, and every
// waiting callback runs in the order given. Call it after the other start-up hooks have registered.
// Not the analytics sinks (see TovikKitIntegration). Static; main thread; needs a Runtime.
#pragma once

#include <functional>
#include <vector>

#include "engine/Globals.h"
#include "engine/rx/Subscription.h"
#include "kit/KitSettings.h"

namespace Vantrel::TovikKit {

class Kit {
public:
    // Once per run; later calls do nothing.
    static void Initialize(const KitSettings& settings = {});
    static bool IsInitialized() { return S().initialized; }
    static bool IsStarted() { return S().started; }
    static const KitSettings& Settings() { return S().settings; }

    // Calls `callback` once the kit has initialised: at once when it already has.
    static void WhenInitialized(std::function<void()> callback);

private:
    static void ReportInitialized();

    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        KitSettings settings;
        bool started = false;
        bool initialized = false;
        std::vector<std::function<void()>> waiting;
        Engine::Rx::Subscription startup;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKit
