// GameAnalytics: queueing until start-up, then progression events only.
#include "services/integration/GameAnalytics.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"

namespace Vantrel::TovikKitIntegration {

void GameAnalytics::Initialize() {
    if (S().initialized || S().started) return;
    S().started = true;
    Engine::GameObject& host = Engine::GameObject::Create("GameAnalytics");
    Engine::DontDestroyOnLoad(host);
    // Tracking authorisation is asked for on iOS only, with the ATT listener continuing into
    // InternalInitialize; this build is the Android game, which starts the SDK at once.
    InternalInitialize();
}

void GameAnalytics::InternalInitialize() {
    Desktop::GameAnalyticsSdk::Initialize();
    S().initialized = true;
    S().eventQueue.ProcessEventQueue(&GameAnalytics::LogEvent);
}

void GameAnalytics::LogEvent(const TovikKit::KitEvent& kitEvent) {
    if (!S().initialized) {
        S().eventQueue.Enqueue(kitEvent.eventName, kitEvent.eventParams);
        return;
    }
    auto status = _progressEventConvertMap.find(kitEvent.eventName);
    if (status == _progressEventConvertMap.end()) return;
    auto level = kitEvent.eventParams.find("level");
    const std::string progression =
        level == kitEvent.eventParams.end() ? std::string() : fmt::format("{0}", level->second.ToString());
    Desktop::GameAnalyticsSdk::AddProgressionEvent(status->second, progression);
}

}  // namespace Vantrel::TovikKitIntegration
