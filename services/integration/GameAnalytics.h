// GameAnalytics: the game-analytics sink and start-up. Events wait in a queue until the SDK is
// initialised; afterwards only the three level events go out, as progression events (started,
// complete, failed) with the "level" parameter as the progression text; every other event is
// ignored. Not the SDK (Desktop::GameAnalyticsSdk). Static; main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/Globals.h"
#include "services/desktop/GameAnalyticsSdk.h"
#include "services/integration/EventQueue.h"
#include "services/integration/GameAnalyticsATTListener.h"
#include "kit/KitEvent.h"

namespace Vantrel::TovikKitIntegration {

class GameAnalytics {
public:
    static bool Initialized() { return S().initialized; }
    // Once: a persistent scene object named "GameAnalytics" for the SDK, then the SDK's start-up.
    static void Initialize();
    static void LogEvent(const TovikKit::KitEvent& kitEvent);
    static std::size_t QueuedCount() { return S().eventQueue.Count(); }

private:
    static void InternalInitialize();

    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        GameAnalyticsATTListener attListener;  // the iOS start-up's; Android never asks
        EventQueue eventQueue;
        bool initialized = false;
        bool started = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
    static inline const std::map<std::string, Desktop::GameAnalyticsSdk::ProgressionStatus>
        _progressEventConvertMap{
            {"level_started", Desktop::GameAnalyticsSdk::ProgressionStatus::Start},
            {"level_complete", Desktop::GameAnalyticsSdk::ProgressionStatus::Complete},
            {"level_failed", Desktop::GameAnalyticsSdk::ProgressionStatus::Fail},
        };
};

}  // namespace Vantrel::TovikKitIntegration
