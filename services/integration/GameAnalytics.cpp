// GameAnalytics: queueing until start-up, then progression events only.
#include "services/integration/GameAnalytics.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"

namespace Vantrel::TovikKitIntegration {

void GameAnalytics::Initialize() {
    if (_initialized || _started) return;
    _started = true;
    Engine::GameObject& host = Engine::GameObject::Create("GameAnalytics");
    Engine::DontDestroyOnLoad(host);
    // Tracking authorisation is asked for on iOS only, with _attListener continuing into
    // InternalInitialize; this build is the Android game, which starts the SDK at once.
    InternalInitialize();
}

void GameAnalytics::InternalInitialize() {
    Desktop::GameAnalyticsSdk::Initialize();
    _initialized = true;
    _eventQueue.ProcessEventQueue(&GameAnalytics::LogEvent);
}

void GameAnalytics::LogEvent(const TovikKit::KitEvent& kitEvent) {
    if (!_initialized) {
        _eventQueue.Enqueue(kitEvent.eventName, kitEvent.eventParams);
        return;
    }
    auto status = _progressEventConvertMap.find(kitEvent.eventName);
    if (status == _progressEventConvertMap.end()) return;
    auto level = kitEvent.eventParams.find("level");
    const std::string progression =
        level == kitEvent.eventParams.end() ? std::string() : fmt::format("{0}", level->second.ToString());
    Desktop::GameAnalyticsSdk::AddProgressionEvent(status->second, progression);
}

void GameAnalytics::ResetForTests() {
    _attListener = GameAnalyticsATTListener{};
    _eventQueue.Clear();
    _initialized = false;
    _started = false;
}

}  // namespace Vantrel::TovikKitIntegration
