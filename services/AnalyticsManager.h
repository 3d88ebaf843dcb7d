// AnalyticsManager: what the game reports: level started, complete and failed through the kit's
// analytics (which fans them out to the sinks), an attribution event at each completion, and every
// rewarded advert displayed, to the event-analytics sink only. Not the sinks or the services (see
// services/integration). Static; main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/Globals.h"
#include "kit/KitEvent.h"

namespace Zumbra {

class AnalyticsManager {
public:
    static constexpr const char* RewardedAdWatchedFormat = "rv_watched_{0}";
    static constexpr const char* LevelCompleteKey = "level_complete";

    static void LogLevelStarted(int level);
    // The kit's event, then the attribution event of "level_complete" with "level" as an integer,
    // straight to the attribution sink whatever the sink settings say.
    static void LogLevelComplete(int level);
    static void LogLevelFailed(int level);
    // "rv_watched_<count>" with no parameters, to the event-analytics sink only.
    static void LogRewardedAdWatched(int count);
    static std::string GetLevelString(int level);

    // Game key -> attribution event token, from the attribution settings (deployment
    // configuration). Its one row is "level_complete".
    static const std::map<std::string, std::string>& AdjustEventTokenTable();

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        Vantrel::TovikKit::EventParams levelCompleteParams;
        std::map<std::string, std::string> adjustEventTokens;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
