// UiBase: show, hide, and the done announcement.
#include "ui/UiBase.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Zumbra::UI {

void UiBase::Show() {
    GetGameObject().SetActive(true);
}

void UiBase::Hide(bool notifyOnly) {
    onHide.OnNext();
    // A subscriber may have destroyed the screen (a scene change is only requested, but be safe).
    if (!notifyOnly && !IsDestroyed()) GetGameObject().SetActive(false);
}

Engine::Rx::Observable<Engine::Rx::Unit> UiBase::OnHideAsObservable() const {
    return onHide.AsObservable();
}

void UiBase::ShowAfterRealtime(Engine::GameObject& object, float seconds) {
    object.SetActive(false);
    Engine::Handle<Engine::GameObject> shown(object);
    Engine::Tweens::DelayedCall(seconds, [shown] {
        if (Engine::GameObject* o = shown.Get()) o->SetActive(true);
    }).SetLink(GetGameObject());
}

void UiBase::HideAfterRealtime(float seconds, bool notifyOnly) {
    Engine::Handle<UiBase> self(this);
    Engine::Tweens::DelayedCall(seconds, [self, notifyOnly] {
        if (UiBase* screen = self.Get()) screen->Hide(notifyOnly);
    }).SetLink(GetGameObject());
}

Engine::RectTransform* UiBase::rectTransform() const {
    return GetGameObject().GetComponent<Engine::RectTransform>();
}

}  // namespace Zumbra::UI
