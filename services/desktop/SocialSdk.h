// SocialSdk: the social-network service on the desktop (it stands in for the Facebook SDK): an
// initialisation that completes on a later frame (or fails, when a test says so) and the app
// activation report, written to analytics.log as service "facebook". Not the game's wrapper (see
// TovikKitIntegration::Facebook). Static; main thread only; Init needs a Runtime.
#pragma once

#include <functional>

#include "engine/Globals.h"
#include "kit/DeferredCall.h"

namespace Desktop {

class SocialSdk {
public:
    static bool IsInitialized() { return S().initialized; }
    // `onInitComplete` runs on the next frame, in the timer phase, initialised or not.
    static void Init(std::function<void()> onInitComplete);
    static void SetInitFails(bool fails) { S().initFails = fails; }
    // Dropped (and logged) before initialisation.
    static void ActivateApp();

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool initialized = false;
        bool initFails = false;
        Vantrel::TovikKit::DeferredCall init;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Desktop
