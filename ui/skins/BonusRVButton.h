// BonusRVButton: the wardrobe's coin bonus: BONUS coins for a watched advert. While no advert is
// ready it is covered, disabled and spinning, and asks once a frame; when one is ready it opens. The
// coins are paid when the advert reports its reward (saturating), even when the wardrobe closed
// while it played; then the coins fly to the counter, which counts up when the first one lands, and
// RxRewarded tells the conductor at once. A component on the object of its push button; its poll,
// spinner and streams end with it. Main thread only.
#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CoinGetEffect.h"

namespace Zumbra::UI {

class BonusRVButton : public Engine::Component {
public:
    static constexpr int BONUS = 800;         // coins a watched advert pays
    static constexpr float TIME_ROTATE = 3;  // seconds per turn of the spinner

    Engine::Handle<CoinGetEffect> m_EffectCoin;
    Engine::Handle<Engine::Text> m_TextBonus;
    Engine::Handle<Engine::GameObject> m_ObjUnable;         // the cover while no advert can be shown
    Engine::Handle<Engine::GameObject> m_TransformLoading;  // the spinner

    Engine::Rx::Observable<Engine::Rx::Unit> RxRewarded() const { return m_RxRewarded.AsObservable(); }
    Engine::Button* PushButton() const { return m_Button.Get(); }
    bool Polling() const { return !_poll.IsDisposed(); }
    bool Spinning() const { return _spin.IsActive(); }

protected:
    // Wired by the layout after it is made: it sets itself up when it starts.
    void Start() override;
    void OnDestroy() override;

private:
    void WaitForAdvert();
    void OnClick();
    void SetReady(bool ready);

    Engine::Handle<Engine::Button> m_Button;
    Engine::Rx::Subject<Engine::Rx::Unit> m_RxRewarded;
    Engine::Rx::Subscription _poll;
    Engine::Tweens::Tween _spin;
    bool _countPending = false;  // paid coins the counter has not been told of yet
};

}  // namespace Zumbra::UI
