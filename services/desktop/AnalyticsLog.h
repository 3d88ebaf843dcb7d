// AnalyticsLog: where the desktop analytics services record what they were sent: one JSON line per
// call in analytics.log in the data directory: {"service", "event", "params", "time"} (time in
// seconds of real time since start). Not read back by the game; testers and tests read it.
// A file that cannot be written is logged once and the line is lost. Static; main thread only.
#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Globals.h"

namespace Desktop {

class AnalyticsLog {
public:
    static constexpr const char* FileName = "analytics.log";

    static std::filesystem::path Path();
    static void Append(std::string_view service, std::string_view event,
                       nlohmann::ordered_json params = nlohmann::ordered_json::object());

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool warned = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Desktop
