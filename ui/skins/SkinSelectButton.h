// SkinSelectButton: one skin's button in the wardrobe. It shows what can be done with its skin now:
// wear it (selectable), nothing (worn already), buy it with coins, watch an advert for it, or wait
// (a gauge skin; an advert skin while no advert is ready, with a spinner). CheckState chooses the
// state from the saves; ToState shows its tags and decides what a click does. A purchase checks the
// coins again when it happens; an advert that pays after the scene is gone still grants the skin.
// Publishes itself on RxSelected when it becomes the worn skin's button and on RxBought after a
// purchase; the conductor stores the selection. The objects are wired by the layout (SkinSelectLayout).
// A component on the object of its push button; its poll, spinner and streams end with it.
// Main thread only.
#pragma once

#include "core/ENUM_SKIN.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class SkinSelectButton : public Engine::Component {
public:
    enum class ENUM_STATE {
        STATE_SELECTED,
        STATE_SELECTABLE,
        STATE_BUYABLE,
        STATE_NOT_BUYABLE,
        STATE_LOCK,
        STATE_RV,
        STATE_RV_IN_PROGRESS,
    };
    static constexpr const char* DIR_ICON = "ICON_Unit";  // the child that shows the skin's icon
    static constexpr float TIME_ROTATE = 3;                // seconds per turn of the spinner

    SkinSelectButton() = default;
    explicit SkinSelectButton(Skin::ENUM_SKIN pSkin) : m_Skin(pSkin) {}

    Skin::ENUM_SKIN m_Skin = Skin::ENUM_SKIN::SKIN_DEFAULT;
    Engine::Handle<Engine::GameObject> m_Selected;    // the worn skin's marker
    Engine::Handle<Engine::GameObject> m_UnableBase;  // hidden in every state
    Engine::Handle<Engine::GameObject> m_TagBase;     // the tag's background
    Engine::Handle<Engine::GameObject> m_Buyable, m_UnableBuyable;
    Engine::Handle<Engine::Text> m_TextBlood;  // the price
    Engine::Handle<Engine::GameObject> m_Lock, m_UnableLock;
    Engine::Handle<Engine::Text> m_TextLock;
    Engine::Handle<Engine::GameObject> m_Rv, m_UnableRv;
    Engine::Handle<Engine::GameObject> m_Loading;  // turned about its z axis while no advert is ready

    Skin::ENUM_SKIN Skin() const { return m_Skin; }
    ENUM_STATE State() const { return m_State; }
    // The push button of this object (nullptr when it has none).
    Engine::Button* PushButton();
    bool Spinning() const { return _spin.IsActive(); }
    bool Polling() const { return !_poll.IsDisposed(); }

    Engine::Rx::Observable<SkinSelectButton*> RxSelected() const { return m_RxSelected.AsObservable(); }
    Engine::Rx::Observable<SkinSelectButton*> RxBought() const { return m_RxBought.AsObservable(); }

    // Chooses the state from the saved skins, SelectedSkin and coins, and goes to it.
    void CheckState();
    void ToState(ENUM_STATE pState);

protected:
    void OnCreate() override;

private:
    void OnClick();
    void Buy();
    void WatchAdvert();
    void StopStateWork();

    ENUM_STATE m_State = ENUM_STATE::STATE_LOCK;
    Engine::Handle<Engine::Button> m_Button;
    bool m_ButtonFetched = false;
    Engine::Rx::Subject<SkinSelectButton*> m_RxSelected, m_RxBought;
    Engine::Rx::Subscription _poll;  // asks for a ready advert once a frame
    Engine::Tweens::Tween _spin;
};

const char* ToString(SkinSelectButton::ENUM_STATE pState);

}  // namespace Zumbra::UI
