// SocialSdk: the social-network service on the desktop (it stands in for the Facebook SDK): an
// initialisation that completes on a later frame (or fails, when a test says so) and the app
// activation report, written to analytics.log as service "facebook". Not the game's wrapper (see
// TovikKitIntegration::Facebook). Static; main thread only; Init needs a Runtime.
#pragma once

#include <functional>

#include "kit/DeferredCall.h"

namespace Desktop {

class SocialSdk {
public:
    static bool IsInitialized() { return _initialized; }
    // `onInitComplete` runs on the next frame, in the timer phase, initialised or not.
    static void Init(std::function<void()> onInitComplete);
    static void SetInitFails(bool fails) { _initFails = fails; }
    // Dropped (and logged) before initialisation.
    static void ActivateApp();

    static void ResetForTests();

private:
    static inline bool _initialized = false;
    static inline bool _initFails = false;
    static inline Vantrel::TovikKit::DeferredCall _init;
};

}  // namespace Desktop
