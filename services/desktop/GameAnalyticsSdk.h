// GameAnalyticsSdk: the game-analytics service on the desktop (it stands in for GameAnalytics):
// once initialised it takes progression events (a status and a progression text), written to
// analytics.log as service "gameanalytics". Not the game's sink (see TovikKitIntegration::
// GameAnalytics). Static; main thread only.
#pragma once

#include <string>

#include "engine/Globals.h"

namespace Desktop {

class GameAnalyticsSdk {
public:
    enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

    static void Initialize();
    static bool IsInitialized() { return S().initialized; }
    // Dropped (and logged) before Initialize, and with an Undefined status.
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01);

    static const char* ToString(ProgressionStatus status);

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool initialized = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Desktop
