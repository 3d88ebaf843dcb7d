// AttributionSdk: the attribution service on the desktop (it stands in for Adjust): started once
// with an app token, it tracks events by their six-character token with text callback parameters,
// and forgets the device on request. Tracked events and start-up go to analytics.log as service
// "adjust". Not the game's sink (see TovikKitIntegration::Adjust). Static; main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Globals.h"

namespace Desktop {

class AttributionSdk {
public:
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    struct Config {
        std::string appToken;
        Environment environment = Environment::Sandbox;
        LogLevel logLevel = LogLevel::Info;
        bool allowSuppressLogLevel = false;
        bool sendInBackground = false;
        // Receives the SDK's own log lines at or above logLevel; empty: they go to spdlog.
        std::function<void(const std::string&)> logDelegate;
    };
    struct Event {
        std::string eventToken;
        std::vector<std::pair<std::string, std::string>> callbackParameters;
        explicit Event(std::string token) : eventToken(std::move(token)) {}
        void AddCallbackParameter(std::string key, std::string value) {
            callbackParameters.emplace_back(std::move(key), std::move(value));
        }
    };

    // Once per run; a second start is refused with a log line.
    static void Start(const Config& config);
    static bool IsStarted() { return S().started; }
    // Dropped (and logged) before start, after forget-me, and for a token that is not six
    // lower-case letters and digits.
    static void TrackEvent(const Event& event);
    // Forgets the device: recorded, and nothing is tracked afterwards in this run.
    static void GdprForgetMe();
    static bool IsForgotten() { return S().forgotten; }
    static bool IsValidEventToken(const std::string& token);

private:
    static void Log(LogLevel level, const std::string& line);

    static Config& CurrentConfig();

    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        bool started = false;
        bool forgotten = false;
        Config config;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Desktop
