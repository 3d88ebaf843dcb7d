// GaugeVisibility: show on one event, hide on the other.
#include "ui/GaugeVisibility.h"

#include "core/GameEventManager.h"

namespace Zumbra::UI {

void GaugeVisibility::Start() {
    auto set = [this](bool shown) {
        if (Engine::GameObject* o = gauge.Get()) o->SetActive(shown);
    };
    GameEventManager::OnReceivedAsObservable(showOn).Subscribe([set] { set(true); }).AddTo(Disposables());
    GameEventManager::OnReceivedAsObservable(hideOn).Subscribe([set] { set(false); }).AddTo(Disposables());
}

}  // namespace Zumbra::UI
