// SdkInitializer: the analytics start-up. At application start it registers the sinks on the kit's
// event lists as AnalyticsSettings says, and waits for the kit: once the kit has initialised, the
// social, attribution, event-analytics and game-analytics services start, in that order. When the
// consent dialog closes with the answer changed to refused, the attribution service forgets the device.
// Not the kit's start (Kit::Initialize). Static; Initialize once, before the kit initialises.
#pragma once

#include "engine/Globals.h"

namespace Vantrel::TovikKitIntegration {

class SdkInitializer {
public:
    // Once per run; later calls do nothing.
    static void Initialize();
    // The kit has initialised.
    static void OnInitialized();
    // The consent dialog has closed.
    static void OnConsentDialogClosed();

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool initialized = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel::TovikKitIntegration
