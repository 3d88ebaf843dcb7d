// BonusRVButton: coins for an advert, paid when the advert pays.
#include "ui/skins/BonusRVButton.h"

#include <string>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/tween/Tweens.h"
#include "services/AdManager.h"

namespace Zumbra::UI {

// m_Button is fetched before SetReady runs, because SetReady disables the button through that
// handle. The button starts covered, and WaitForAdvert uncovers it at once when an advert is
// ready.
void BonusRVButton::Start() {
    if (Engine::Text* text = m_TextBonus.Get()) text->SetText("+" + std::to_string(BONUS));
    m_Button = GetGameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = m_Button.Get())
        button->OnClickAsObservable().Subscribe([this] { OnClick(); }).AddTo(Disposables());
    SetReady(false);
    WaitForAdvert();
}

void BonusRVButton::OnDestroy() {
    // Coins paid during a flight that will not land: the next scene's counter shows them.
    if (_countPending) PlayData::Instance().DisplayCoin = SaveData::Coin();
}

void BonusRVButton::SetReady(bool ready) {
    if (Engine::GameObject* cover = m_ObjUnable.Get()) cover->SetActive(!ready);
    if (Engine::Button* button = m_Button.Get()) button->SetEnabled(ready);
    // Killed in both directions: opening stops the spinner, and covering again replaces the old
    // tween instead of adding a second one to the same transform.
    _spin.Kill();
    if (Engine::GameObject* loading = m_TransformLoading.Get()) {
        loading->SetActive(!ready);
        if (!ready) {
            loading->GetTransform().SetLocalEulerAngles({0, 0, 0});
            _spin = Engine::Tweens::LocalRotate(loading->GetTransform(), {0, 0, 360}, TIME_ROTATE,
                                                Engine::Tweens::RotateMode::Beyond360)
                        .SetEase(Engine::Tweens::Ease::Linear)
                        .SetLoops(-1, Engine::Tweens::LoopType::Restart)
                        .SetLink(*loading);
        }
    }
}

void BonusRVButton::WaitForAdvert() {
    // Dropping the earlier poll first keeps at most one running, however often this is called.
    _poll.Dispose();
    if (AdManager::IsRewardedAdReady()) {
        SetReady(true);
        return;
    }
    // The poll holds a handle instead of this, so a tick that finds the component gone does
    // nothing.
    Engine::Handle<BonusRVButton> self(this);
    _poll = Engine::Rx::EveryUpdate().Subscribe([self](std::int64_t) {
        BonusRVButton* me = self.Get();
        if (!me || !AdManager::IsRewardedAdReady()) return;
        me->_poll.Dispose();
        me->SetReady(true);
    });
}

void BonusRVButton::OnClick() {
    if (Engine::Button* button = m_Button.Get()) button->SetEnabled(false);  // one advert at a time
    Engine::Handle<BonusRVButton> self(this);
    AdManager::ShowRewardedAd_BonusFromSkinSelect([self](bool rewarded) {
        BonusRVButton* me = self.Get();
        if (!rewarded) {
            if (me) me->SetReady(true);
            return;
        }
        SaveData::AddCoin(BONUS);  // paid now, whatever becomes of the scene
        (void)SaveData::Flush();
        // With the button gone there is no flight to wait for, so the displayed amount is brought
        // up to date here.
        if (!me) {
            PlayData::Instance().DisplayCoin = SaveData::Coin();
            return;
        }
        me->SetReady(false);
        // Set before Play, so that either the landing or OnDestroy brings the counter up to date.
        // countUp clears the flag, which makes a second call do nothing.
        me->_countPending = true;
        auto countUp = [self] {
            BonusRVButton* b = self.Get();
            if (!b || !b->_countPending) return;
            b->_countPending = false;
            PlayData::Instance().DisplayCoin = SaveData::Coin();
        };
        if (CoinGetEffect* effect = me->m_EffectCoin.Get(); effect && effect->coinNum > 0)
            effect->Play(countUp);
        else
            countUp();  // no flight to wait for
        me->m_RxRewarded.OnNext({});
        // Comes after SetReady(false): the button opens again within this call if the next advert
        // is ready, and otherwise stays covered and polls.
        me->WaitForAdvert();
    });
}

}  // namespace Zumbra::UI
