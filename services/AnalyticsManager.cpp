// AnalyticsManager: the game's four reports.
#include "services/AnalyticsManager.h"

#include <fmt/format.h>

#include "services/integration/Adjust.h"
#include "services/integration/AdjustSettings.h"
#include "services/integration/FirebaseAnalytics.h"
#include "kit/Analytics.h"
#include "kit/Logger.h"

namespace Zumbra {

using Vantrel::TovikKit::Analytics;

// Turns level events and advert counts into calls on the kit's analytics and on two integrations.
// Level numbers travel to the kit as decimal text, while the attribution event carries the level
// as an integer. Completing a level reports to the kit first, then looks up the event token in a
// table rebuilt from the settings.
std::string AnalyticsManager::GetLevelString(int level) {
    return std::to_string(level);
}

void AnalyticsManager::LogLevelStarted(int level) {
    Analytics::TrackLevelStarted(GetLevelString(level));
}

void AnalyticsManager::LogLevelFailed(int level) {
    Analytics::TrackLevelFailed(GetLevelString(level));
}

// The returned map is the shared one in State, and each call empties it first, so a reference to
// one of its strings must not be kept across another call.
const std::map<std::string, std::string>& AnalyticsManager::AdjustEventTokenTable() {
    std::map<std::string, std::string>& table = S().adjustEventTokens;
    table.clear();  // the settings may have been replaced (tests)
    const auto& tokens = Vantrel::TovikKitIntegration::AdjustSettings::Instance().EventTokens();
    auto it = tokens.find(LevelCompleteKey);
    // A row is written even when the settings have no token, so the at() in LogLevelComplete finds
    // its key.
    table[LevelCompleteKey] = it == tokens.end() ? std::string() : it->second;
    return table;
}

void AnalyticsManager::LogLevelComplete(int level) {
    Analytics::TrackLevelCompleted(GetLevelString(level));

    const std::string& token = AdjustEventTokenTable().at(LevelCompleteKey);
    if (token.empty())
        Vantrel::TovikKit::Logger::Log(Vantrel::TovikKit::LogLevel::Warn,
                                       "No attribution event token for \"{}\" in Vantrel.AdjustSettings",
                                       LevelCompleteKey);
    // The parameters are kept between completions, so the previous level is cleared before this
    // one is added.
    S().levelCompleteParams.clear();
    S().levelCompleteParams.emplace("level", level);
    Vantrel::TovikKitIntegration::Adjust::LogEvent({token, S().levelCompleteParams});
}

void AnalyticsManager::LogRewardedAdWatched(int count) {
    // The count becomes part of the event name: 5 gives "rv_watched_5", with an empty parameter
    // list.
    Vantrel::TovikKitIntegration::FirebaseAnalytics::LogEvent(
        {fmt::format(fmt::runtime(RewardedAdWatchedFormat), count), {}});
}

}  // namespace Zumbra
