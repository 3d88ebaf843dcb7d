// MultiplierNetManager: the scene singleton, the hidden row, and the stage's end.
#include "game/MultiplierNetManager.h"

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "engine/Runtime.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"

namespace Zumbra::Game {

// A forced value wins even when it is false; the configuration is read only while no override is
// set.
bool MultiplierNetManager::IsStageEnabled() {
    return S().switchOverride.value_or(RemoteConfigManager::IsGoalMultiplierEnabled());
}

MultiplierNetManager* MultiplierNetManager::Instance() {
    if (MultiplierNetManager* known = S().instance.Get()) return known;
    // The remembered manager is gone, so the handle is emptied before the scene is searched again.
    S().instance = nullptr;
    if (!Engine::Runtime::Exists()) return nullptr;
    MultiplierNetManager* manager =
        Engine::Runtime::Current().Scenes().FindObjectOfType<MultiplierNetManager>(false);
    if (manager) S().instance = manager;
    return manager;
}

void MultiplierNetManager::OnCreate() {
    // The search may find this very object, so only a different manager makes this one a
    // duplicate; it returns before hiding itself or starting a stage.
    if (MultiplierNetManager* first = Instance(); first && first != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    S().instance = this;
    GetGameObject().SetActive(false);
    if (!IsStageEnabled()) return;
    // Bound to this object, not to its activity: it must wait while the row is hidden.
    Engine::Tasks::Start(GetGameObject(), Stage());
}

void MultiplierNetManager::OnDestroy() {
    // A duplicate being destroyed must not clear the first manager's registration.
    if (S().instance.GetUnchecked() == this) S().instance = nullptr;
}

Engine::Transform* MultiplierNetManager::CurrentNet() const {
    for (const auto& ref : nets)
        if (MultiplierNet* net = ref.Get(); net && net->IsAlive()) return &net->GetTransform();
    return nullptr;
}

bool MultiplierNetManager::IsClashedAll() const {
    for (const auto& ref : nets)
        if (MultiplierNet* net = ref.Get(); net && net->IsAlive()) return false;
    return true;
}

int MultiplierNetManager::BrokenCount() const {
    int broken = 0;
    for (const auto& ref : nets) {
        MultiplierNet* net = ref.Get();
        // An empty or dead reference counts as broken, matching IsClashedAll: three entries with
        // one net alive give 2.
        if (!net || !net->IsAlive()) ++broken;
    }
    return broken;
}

Engine::Tasks::Task<> MultiplierNetManager::Stage() {
    co_await Engine::Tasks::WaitFirst(GameEventManager::OnReceivedAsObservable(GameEvent::MultiplierStart));
    GetGameObject().SetActive(true);
    co_await Engine::Tasks::WaitUntil(
        [this] { return IsClashedAll() || PlayData::Instance().UnitCount() <= 0; });
    co_await Engine::Tasks::Delay(EndDelay);
    // Counted after the delay, so a net that breaks during it still raises the rate.
    const int broken = BrokenCount();
    // No broken net gives 0.1, one gives 0.2, three give 0.6; an empty row also ends at 0.1. Set
    // before the notification so that listeners to MultiplierEnd find the new rate.
    PlayData::Instance().MultiplierRate = broken == 0 ? 0.1f : static_cast<float>(broken) * 0.2f;
    GameEventManager::Notify(GameEvent::MultiplierEnd);
}

}  // namespace Zumbra::Game
