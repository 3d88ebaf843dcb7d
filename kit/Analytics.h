// Analytics: the kit's analytics fan-out. Every event goes to each sink of its list, in the order
// the sinks were added: standard events (the level events and the game's own) and user-acquisition
// events. Not a service itself: it stores nothing, and an event with no sink goes nowhere.
// Static; main thread only; the sinks are the current Runtime's (a new Runtime has none).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Globals.h"
#include "kit/KitEvent.h"

namespace Vantrel::TovikKit {

class Analytics {
public:
    using Sink = std::function<void(const KitEvent&)>;

    static constexpr const char* LevelStartedEvent = "level_started";
    static constexpr const char* LevelCompleteEvent = "level_complete";
    static constexpr const char* LevelFailedEvent = "level_failed";
    static constexpr const char* LevelParam = "level";
    static constexpr const char* ScoreParam = "score";

    static void AddStandardEventSink(Sink sink);
    static void AddUAEventSink(Sink sink);
    static std::size_t StandardEventSinkCount() { return Standard().size(); }
    static std::size_t UAEventSinkCount() { return UA().size(); }

    // The level events, on the standard list, with "level" (and "score" when one is given).
    static void TrackLevelStarted(const std::string& level, std::optional<int> score = std::nullopt);
    static void TrackLevelCompleted(const std::string& level, std::optional<int> score = std::nullopt);
    static void TrackLevelFailed(const std::string& level, std::optional<int> score = std::nullopt);

    static void TrackEvent(const std::string& eventName, const EventParams& eventParams = {});
    static void TrackUAEvent(const std::string& eventName, const EventParams& eventParams = {});

private:
    // The sink lists of the run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        std::vector<Sink> standard;
        std::vector<Sink> ua;
    };
    static std::vector<Sink>& Standard() { return Engine::Globals::Of<State>().standard; }
    static std::vector<Sink>& UA() { return Engine::Globals::Of<State>().ua; }
    static void FanOut(const std::vector<Sink>& sinks, const KitEvent& event);
    static void TrackLevel(const char* eventName, const std::string& level, std::optional<int> score);
};

}  // namespace Vantrel::TovikKit
