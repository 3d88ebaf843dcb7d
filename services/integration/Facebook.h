// Facebook: the social SDK's start-up: initialise it (unless it already is) and report an app
// activation; a failed initialisation is logged to the kit logger and ignored. Not the SDK
// (Desktop::SocialSdk). Static, without state of its own; main thread only.
#pragma once

namespace Vantrel::TovikKitIntegration {

class Facebook {
public:
    // The social SDK's own state.
    static bool Initialized();
    // Already initialised: reports an activation at once. Otherwise initialises it and reports the
    // activation when that completes.
    static void Initialize();
};

}  // namespace Vantrel::TovikKitIntegration
