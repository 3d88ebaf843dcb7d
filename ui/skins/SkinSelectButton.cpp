// SkinSelectButton: the seven states of a skin's button and what a click does in each.
#include "ui/skins/SkinSelectButton.h"

#include <string>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "services/AdManager.h"
#include "services/HapticManager.h"
#include "skin/SkinConditionManager.h"

namespace Zumbra::UI {

using Skin::ENUM_CONDITION;
using Skin::SkinConditionManager;
using St = SkinSelectButton::ENUM_STATE;

namespace {

// An empty handle is passed over, so ToState also works on a button whose layout leaves some of
// the objects unwired.
void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

const char* ToString(St pState) {
    switch (pState) {
        case St::STATE_SELECTED: return "STATE_SELECTED";
        case St::STATE_SELECTABLE: return "STATE_SELECTABLE";
        case St::STATE_BUYABLE: return "STATE_BUYABLE";
        case St::STATE_NOT_BUYABLE: return "STATE_NOT_BUYABLE";
        case St::STATE_LOCK: return "STATE_LOCK";
        case St::STATE_RV: return "STATE_RV";
        case St::STATE_RV_IN_PROGRESS: return "STATE_RV_IN_PROGRESS";
    }
    // Reached for a value outside the enum. The switch has no default, so a compiler that checks
    // enum switches can point out a new state without a name.
    return "?";
}

// Relies on m_Skin from the constructor and on a child found by name, not on the handles, which
// the layout fills after it has added the component.
void SkinSelectButton::OnCreate() {
    if (Engine::Transform* icon = GetTransform().Find(DIR_ICON))
        if (auto* image = icon->GetGameObject().GetComponent<Engine::Image>())
            image->SetSprite(SkinConditionManager::GetIconAddress(m_Skin));
}

Engine::Button* SkinSelectButton::PushButton() {
    if (!m_ButtonFetched) {
        // Set even when no button is found, so the lookup and the subscription happen once. A
        // second subscription would run OnClick twice for one click.
        m_ButtonFetched = true;
        m_Button = GetGameObject().GetComponent<Engine::Button>();
        if (Engine::Button* button = m_Button.Get()) {
            // Stays disabled until ToState reaches a state that allows a click.
            button->SetEnabled(false);
            button->OnClickAsObservable().Subscribe([this] { OnClick(); }).AddTo(Disposables());
        }
    }
    return m_Button.Get();
}

void SkinSelectButton::CheckState() {
    const ENUM_CONDITION condition = SkinConditionManager::GetConditionBySkin(m_Skin);
    // The default and the shop skin are owned from the start, whatever a damaged save says.
    if (SkinConditionManager::HaveSkin(m_Skin) || condition == ENUM_CONDITION::CONDITION_NONE ||
        condition == ENUM_CONDITION::CONDITION_SHOP) {
        // An owned skin never reaches the price or advert cases below, so it can't be sold a
        // second time.
        ToState(SaveData::SelectedSkin() == m_Skin ? St::STATE_SELECTED : St::STATE_SELECTABLE);
        return;
    }
    switch (condition) {
        case ENUM_CONDITION::CONDITION_BLOOD: {
            const int price = SkinConditionManager::GetValueConditionBySkin(m_Skin);
            if (Engine::Text* text = m_TextBlood.Get()) text->SetText(std::to_string(price));
            // Having exactly the price is enough: at a price of 500, 500 coins give STATE_BUYABLE
            // and 499 give STATE_NOT_BUYABLE.
            ToState(SaveData::Coin() < price ? St::STATE_NOT_BUYABLE : St::STATE_BUYABLE);
            return;
        }
        case ENUM_CONDITION::CONDITION_PLAY: ToState(St::STATE_LOCK); return;
        // Advert skins enter through the waiting state, which moves on to STATE_RV by itself when
        // an advert is ready.
        case ENUM_CONDITION::CONDITION_RV: ToState(St::STATE_RV_IN_PROGRESS); return;
        default: ToState(St::STATE_LOCK); return;  // not a skin of the catalogue
    }
}

void SkinSelectButton::StopStateWork() {
    _poll.Dispose();
    _spin.Kill();
}

// Works by clearing first and then setting: the poll and spinner of the state being left are
// stopped, the button is disabled and the objects are hidden, and the switch turns on what the new
// state needs. Entering the same state again is therefore harmless to the display and restarts its
// work.
void SkinSelectButton::ToState(St pState) {
    StopStateWork();
    // Stored before the switch, so a subscriber of RxSelected that reads State() already sees the
    // new state.
    m_State = pState;
    Engine::Button* button = PushButton();
    if (button) button->SetEnabled(false);
    // The covers too: each state shows exactly the objects of its row.
    for (const auto* object : {&m_Selected, &m_UnableBase, &m_TagBase, &m_Buyable, &m_UnableBuyable, &m_Lock,
                               &m_UnableLock, &m_Rv, &m_UnableRv, &m_Loading})
        Show(*object, false);

    auto enable = [button] {
        if (button) button->SetEnabled(true);
    };
    switch (pState) {
        case St::STATE_SELECTED:
            Show(m_Selected, true);
            // Sent on each entry into this state, so CheckState on the worn skin publishes it too,
            // not just a click.
            m_RxSelected.OnNext(this);
            break;
        case St::STATE_SELECTABLE: enable(); break;
        case St::STATE_BUYABLE:
        case St::STATE_NOT_BUYABLE:
            Show(m_TagBase, true);
            Show(m_Buyable, true);
            Show(m_UnableBuyable, pState == St::STATE_NOT_BUYABLE);
            if (pState == St::STATE_BUYABLE) enable();
            break;
        case St::STATE_LOCK:
            Show(m_TagBase, true);
            Show(m_Lock, true);
            Show(m_UnableLock, true);
            break;
        case St::STATE_RV:
            Show(m_TagBase, true);
            Show(m_Rv, true);
            Show(m_UnableRv, false);
            enable();
            break;
        case St::STATE_RV_IN_PROGRESS: {
            Show(m_TagBase, true);
            Show(m_Rv, true);
            Show(m_UnableRv, true);
            if (AdManager::IsRewardedAdReady()) {
                ToState(St::STATE_RV);
                // The inner call has already set up STATE_RV. Going on from here would start the
                // spinner and the poll under the wrong state.
                return;
            }
            if (Engine::GameObject* loading = m_Loading.Get()) {
                loading->SetActive(true);
                Engine::Transform& spinner = loading->GetTransform();
                spinner.SetLocalEulerAngles({0, 0, 0});
                // One linear turn from 0 to 360 degrees ends in the pose it began with, so the
                // endless restart shows no jump. At TIME_ROTATE = 3 that is 120 degrees a second.
                _spin = Engine::Tweens::LocalRotate(spinner, {0, 0, 360}, TIME_ROTATE, Engine::Tweens::RotateMode::Beyond360)
                            .SetEase(Engine::Tweens::Ease::Linear)
                            .SetLoops(-1, Engine::Tweens::LoopType::Restart)
                            .SetLink(*loading);
            }
            Engine::Handle<SkinSelectButton> self(this);
            _poll = Engine::Rx::EveryUpdate().Subscribe([self](std::int64_t) {
                SkinSelectButton* me = self.Get();
                // The poll isn't disposed here because ToState does it through StopStateWork. The
                // state check keeps a late tick from pulling the button out of another state.
                if (me && me->m_State == St::STATE_RV_IN_PROGRESS && AdManager::IsRewardedAdReady())
                    me->ToState(St::STATE_RV);
            });
            break;
        }
    }
}

// The states that fall to the default have nothing to do on a click; ToState leaves their button
// disabled as well.
void SkinSelectButton::OnClick() {
    switch (m_State) {
        case St::STATE_SELECTABLE:
            HapticManager::ImpactMedium();
            ToState(St::STATE_SELECTED);
            break;
        case St::STATE_BUYABLE: Buy(); break;
        case St::STATE_RV: WatchAdvert(); break;
        default: break;
    }
}

void SkinSelectButton::Buy() {
    if (m_State != St::STATE_BUYABLE) return;
    const int price = SkinConditionManager::GetValueConditionBySkin(m_Skin);
    if (SaveData::Coin() < price) {  // spent elsewhere since the state was chosen
        CheckState();
        return;
    }
    // The price is widened before it is negated, to match a signed 64-bit amount. With 800 coins
    // and a price of 500, -500 is added and 300 remain.
    SaveData::AddCoin(-static_cast<std::int64_t>(price));
    PlayData::Instance().DisplayCoin = SaveData::Coin();
    // The coins and the skin are both changed before the one Flush that follows, so the flush
    // covers the whole purchase.
    SkinConditionManager::SaveSkin(m_Skin);
    (void)SaveData::Flush();
    HapticManager::ImpactMedium();
    // ToState publishes on RxSelected, so listeners hear of the selection before they hear of the
    // purchase on RxBought.
    ToState(St::STATE_SELECTED);
    m_RxBought.OnNext(this);
}

void SkinSelectButton::WatchAdvert() {
    if (Engine::Button* button = m_Button.Get()) button->SetEnabled(false);  // one advert at a time
    // Copied by value, because the callback may run after this button is gone and must still know
    // which skin to grant.
    const Skin::ENUM_SKIN skin = m_Skin;
    Engine::Handle<SkinSelectButton> self(this);
    AdManager::ShowRewardedAd_BonusFromSkinSelect([self, skin](bool rewarded) {
        // The skin is paid for even when the wardrobe closed while the advert played.
        if (rewarded) {
            SkinConditionManager::SaveSkin(skin);
            (void)SaveData::Flush();
        }
        SkinSelectButton* button = self.Get();
        if (!button) return;
        // Without a reward the button goes back to the waiting state, which offers the advert
        // again at once if one is ready and polls if not.
        button->ToState(rewarded ? St::STATE_SELECTED : St::STATE_RV_IN_PROGRESS);
    });
}

}  // namespace Zumbra::UI
