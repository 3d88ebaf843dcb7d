// UiBase: how every screen and dialog is shown and hidden, and how it says it is done. Show()
// activates the screen's object; Hide() first announces on OnHideAsObservable(), then deactivates it,
// unless notifyOnly: then the screen stays visible and only announces (the result screens end so,
// and the scene change that follows removes them). Not a layout: the screen's widgets are its
// children. A component, owned by its object; its announcements end with it. Main thread only.
#pragma once

#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Zumbra::UI {

class UiBase : public Engine::Component {
public:
    virtual void Show();
    virtual void Hide(bool notifyOnly = false);
    // One event per call of Hide, before the object is deactivated.
    virtual Engine::Rx::Observable<Engine::Rx::Unit> OnHideAsObservable() const;

    // The screen's rectangle transform, or nullptr when its object has none.
    Engine::RectTransform* rectTransform() const;

protected:
    UiBase() = default;
    // A clone announces on a stream of its own, with no subscribers.
    UiBase(const UiBase& other) : Engine::Component(other) {}

    // Hides `object` now and shows it again after `seconds` of real time, unless this screen is
    // destroyed first (a button that must not be pressed too soon).
    void ShowAfterRealtime(Engine::GameObject& object, float seconds);
    // Calls Hide(notifyOnly) after `seconds` of real time, unless this screen is destroyed first.
    void HideAfterRealtime(float seconds, bool notifyOnly);

    Engine::Rx::Subject<Engine::Rx::Unit> onHide;
};

}  // namespace Zumbra::UI
