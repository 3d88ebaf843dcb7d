// Analytics: handing kit events to the sinks of a list.
#include "kit/Analytics.h"

#include "kit/Logger.h"

namespace Vantrel::TovikKit {

// Passes each event to the sinks of one of two separate lists, standard or user acquisition. The
// level methods build their event in TrackLevel, the general ones take name and parameters as
// given, and all of them end in FanOut, which calls the sinks one after another on the spot.
void Analytics::AddStandardEventSink(Sink sink) {
    Standard().push_back(std::move(sink));
}
void Analytics::AddUAEventSink(Sink sink) {
    UA().push_back(std::move(sink));
}

void Analytics::FanOut(const std::vector<Sink>& sinks, const KitEvent& event) {
    Logger::Log(LogLevel::Verbose, "Analytics event '{}' to {} sink(s)", event.eventName, sinks.size());
    // A copy: a sink may add sinks, which would move the vector under the one being called.
    const std::vector<Sink> snapshot = sinks;
    // A sink added during this loop is first called for the next event.
    for (const Sink& sink : snapshot)
        sink(event);
}

void Analytics::TrackLevel(const char* eventName, const std::string& level, std::optional<int> score) {
    KitEvent event{eventName, {{LevelParam, level}}};
    // This tests whether a score was given, not its value, so a score of 0 is still sent.
    if (score) event.eventParams.emplace(ScoreParam, *score);
    FanOut(Standard(), event);
}

void Analytics::TrackLevelStarted(const std::string& level, std::optional<int> score) {
    TrackLevel(LevelStartedEvent, level, score);
}
void Analytics::TrackLevelCompleted(const std::string& level, std::optional<int> score) {
    TrackLevel(LevelCompleteEvent, level, score);
}
void Analytics::TrackLevelFailed(const std::string& level, std::optional<int> score) {
    TrackLevel(LevelFailedEvent, level, score);
}

void Analytics::TrackEvent(const std::string& eventName, const EventParams& eventParams) {
    FanOut(Standard(), KitEvent{eventName, eventParams});
}

void Analytics::TrackUAEvent(const std::string& eventName, const EventParams& eventParams) {
    FanOut(UA(), KitEvent{eventName, eventParams});
}

}  // namespace Vantrel::TovikKit
