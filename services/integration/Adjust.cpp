// Adjust: forwarding kit events to the attribution SDK.
#include "services/integration/Adjust.h"

#include "engine/scene/GameObject.h"
#include "services/desktop/AttributionSdk.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKitIntegration {

using TovikKit::Logger;
using TovikKit::LogLevel;

// Starts the attribution SDK at most once per run and passes kit events on to it. The initialized
// flag in the shared state ties the methods together: Initialize sets it, LogEvent drops events
// until then, and WhenInitialized uses it to choose between waiting and running at once.
void Adjust::Initialize(const std::string& appToken) {
    if (S().initialized) return;
    Desktop::AttributionSdk::Config config;
    config.appToken = appToken;
    config.environment = Desktop::AttributionSdk::Environment::Production;
    config.logLevel = Desktop::AttributionSdk::LogLevel::Info;
    config.allowSuppressLogLevel = true;
    config.sendInBackground = true;
    config.logDelegate = [](const std::string& line) { Logger::Log(LogLevel::Default, line); };

    Engine::GameObject& host = Engine::GameObject::Create("Adjust");
    Engine::DontDestroyOnLoad(host);
    Desktop::AttributionSdk::Start(config);

    // Set before the callback runs, so events the callback logs already pass the check in
    // LogEvent.
    S().initialized = true;
    if (S().onInitialized) S().onInitialized();
}

void Adjust::WhenInitialized(std::function<void()> callback) {
    // There is one slot: a second callback replaces the first, and an empty one clears it.
    S().onInitialized = std::move(callback);
    if (S().initialized && S().onInitialized) S().onInitialized();
}

// Does not look at the initialized flag, so the request reaches the SDK even before Initialize.
void Adjust::GDPRForgetMe() {
    Desktop::AttributionSdk::GdprForgetMe();
}

void Adjust::LogEvent(const TovikKit::KitEvent& kitEvent) {
    if (!S().initialized) return;
    Desktop::AttributionSdk::Event event(kitEvent.eventName);
    for (const auto& [key, value] : kitEvent.eventParams)
        event.AddCallbackParameter(key, value.ToString());
    Logger::Log(LogLevel::Event, "Tracking Adjust Event '" + kitEvent.eventName + "'");
    Desktop::AttributionSdk::TrackEvent(event);
}

}  // namespace Vantrel::TovikKitIntegration
