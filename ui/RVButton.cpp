// RVButton: the cover follows whether an advert is ready, checked once a frame.
#include "ui/RVButton.h"

#include "engine/rx/Watch.h"
#include "services/AdManager.h"

namespace Zumbra::UI {

// A watch set up at start shows the cover while no rewarded advert is ready, and the click stream
// looks at that same cover at each click to decide whether it passes.
void RVButton::Start() {
    Engine::Rx::ObserveEveryValueChanged(*this, [] { return AdManager::IsRewardedAdReady(); })
        .Subscribe([this](bool ready) {
            if (Engine::GameObject* c = cover.Get()) c->SetActive(!ready);
        })
        .AddTo(Disposables());
}

Engine::Rx::Observable<Engine::Rx::Unit> RVButton::OnClickAsObservable() const {
    Engine::Button* b = button.Get();
    if (!b) return Engine::Rx::Never<Engine::Rx::Unit>();
    // The filter captures its own handle, not the component; with no cover, clicks pass.
    Engine::Handle<Engine::GameObject> shade = cover;
    return b->OnClickAsObservable().Where([shade](const Engine::Rx::Unit&) {
        const Engine::GameObject* c = shade.Get();
        return !c || !c->ActiveSelf();
    });
}

}  // namespace Zumbra::UI
