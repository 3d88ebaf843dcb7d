// ScreenStandIn: first touch starts, Result reloads.
#include "app/ScreenStandIn.h"

#include "core/GameEventManager.h"
#include "core/RemoteConfigManager.h"
#include "engine/Runtime.h"

namespace Swarm::App {

// One instance serves one round: OnCreate arms the reload and Update raises Start. Neither flag is
// cleared here, so each happens at most once per instance.
void ScreenStandIn::OnCreate() {
    _openedAt = Engine::Time::UnscaledElapsed();
    Zumbra::GameEventManager::OnReceivedAsObservable(Zumbra::GameEvent::Result)
        .Subscribe([this] {
            // A repeated Result must not ask for a second load.
            if (_reloading) return;
            _reloading = true;
            auto& scenes = Engine::Runtime::Current().Scenes();
            scenes.LoadScene(scenes.ActiveScene().BuildIndex());
        })
        .AddTo(Disposables());
}

void ScreenStandIn::Update() {
    if (_started) return;
    // Opened at 12 s without tuning, it ignores presses until 17 s; earlier ones are not queued.
    const bool tuned = Zumbra::RemoteConfigManager::IsLoaded() ||
                       Engine::Time::UnscaledElapsed() - _openedAt >= MaxWaitForTuning;
    if (tuned && Engine::Input::Current().GetMouseButtonDown(0)) {
        _started = true;
        Zumbra::GameEventManager::Notify(Zumbra::GameEvent::Start);
    }
}

}  // namespace Swarm::App
