// GameAnalyticsSdk: progression events.
#include "services/desktop/GameAnalyticsSdk.h"

#include <spdlog/spdlog.h>

#include "services/desktop/AnalyticsLog.h"

namespace Desktop {

namespace {
// Records progression events once Initialize has run. The initialized flag is the only state, and
// both the start and the accepted events end as lines in AnalyticsLog.
constexpr const char* Service = "gameanalytics";
}

const char* GameAnalyticsSdk::ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

void GameAnalyticsSdk::Initialize() {
    // Repeated calls return here, so a run has one "initialize" line.
    if (S().initialized) return;
    S().initialized = true;
    AnalyticsLog::Append(Service, "initialize");
}

void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    if (!S().initialized) {
        spdlog::warn("GameAnalytics: progression event before initialisation; dropped");
        return;
    }
    if (status == ProgressionStatus::Undefined) {
        spdlog::warn("GameAnalytics: progression event without a status; dropped");
        return;
    }
    // Each inner pair begins with a string, so the JSON library builds an object and not an array
    // of arrays. The status is written as its name, not its number.
    AnalyticsLog::Append(Service, "progression",
                         {{"status", ToString(status)}, {"progression01", progression01}});
}

}  // namespace Desktop
