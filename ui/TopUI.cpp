// TopUI: the title's set-up, its offers and the touch that starts the level.
#include "ui/TopUI.h"

#include <string>

#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SceneManager.h"
#include "core/SceneObjectExtensions.h"
#include "engine/ui/PointerEventTrigger.h"
#include "services/AdManager.h"
#include "services/HapticManager.h"
#include "ui/DialogManager.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra::UI {

namespace {
// Chosen for plain object handles, since a non-template overload wins over the template below when
// both match equally.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
// For a component handle: switches the component's whole object, not just the component. An empty
// handle is skipped, so a layout may leave widgets out.
template <class T>
void SetActive(const Engine::Handle<T>& component, bool active) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(active);
}
}  // namespace

// All three must hold: the remote switch is on, this is a bonus level, and it is level 5. A bonus
// on level 10, for example, still needs the advert.
bool TopUI::IsFreeBonusOffer() {
    const PlayData& play = PlayData::Instance();
    return RemoteConfigManager::IsFreeBonusLevelEnabled() && play.IsBonusLevel && play.PlayingLevel == 5;
}

void TopUI::SetBonusLevelTop(bool isEnabled) {
    // While the offer is up the background is off, so a stray press beside the buttons cannot
    // start the level before the player has chosen.
    if (Engine::Graphic* touch = background.Get()) touch->SetEnabled(!isEnabled);
    SetActive(normalLevelRoot, !isEnabled);
    SetActive(bonusLevelRoot, isEnabled);
}

void TopUI::Start() {
    PlayData& play = PlayData::Instance();
    auto& bag = Disposables();
    SetActive(bossLevelTitle, play.IsBossLevel());
    // Negative y is down: -150 on a boss level, 0 otherwise. Setting 0 explicitly puts the heading
    // back in its laid-out place.
    if (Engine::RectTransform* rect = heading.Get())
        rect->SetAnchoredPosition({0, play.IsBossLevel() ? -BossHeadingDrop : 0.0f});

    if (Engine::Graphic* touch = background.Get()) {
        auto& trigger =
            SceneObjectExtensions::GetOrAddComponent<Engine::PointerEventTrigger>(touch->GetGameObject());
        trigger.OnPointerDownAsObservable()
            .Subscribe([this](const Engine::PointerEventData&) {
                // Only an active title may hide, so a second finger landing after the first has no
                // effect.
                if (GetGameObject().ActiveSelf()) Hide();
            })
            .AddTo(bag);
    }
    if (Engine::Button* b = settingButton.Get())
        b->OnClickAsObservable()
            .Subscribe([] {
                HapticManager::ImpactMedium();
                ShowSettingDialog();
            })
            .AddTo(bag);
    if (Engine::Button* b = skinSelectButton.Get())
        b->OnClickAsObservable()
            .Subscribe([] {
                HapticManager::ImpactMedium();
                SceneManager::GoToSkinSelect();
            })
            .AddTo(bag);

    const int extraUnits = RemoteConfigManager::temp_levelup_unit();
    // Three tests: this load offers extra units, none have been granted yet, and the remote count
    // is above 0. Without the last one the button could promise "+0".
    SetActive(tempLevelupButton, play.IsTempLevelup && play.TempLevelupUnit == 0 && extraUnits > 0);
    if (RVButton* b = tempLevelupButton.Get())
        b->OnClickAsObservable().Subscribe([this] { OnTempLevelupClick(); }).AddTo(bag);
    if (Engine::Text* label = tempLevelupUnitLabel.Get()) label->SetText("+" + std::to_string(extraUnits));

    if (RVButton* b = bonusLevelPlayButton.Get())
        b->OnClickAsObservable().Subscribe([this] { OnBonusLevelPlayClick(); }).AddTo(bag);
    if (Engine::Button* b = bonusLevelFreePlayButton.Get())
        b->OnClickAsObservable()
            .Subscribe([this] {
                HapticManager::ImpactMedium();
                PlayBonusLevel();
            })
            .AddTo(bag);
    if (Engine::Button* b = bonusLevelNoThanksButton.Get())
        b->OnClickAsObservable()
            .Subscribe([this] {
                HapticManager::ImpactMedium();
                PlayData::Instance().IsBonusLevel =
                    false;  // this attempt only: the next load offers it again
                SetBonusLevelTop(false);
            })
            .AddTo(bag);

    const std::string caption = LocalizeTextMaster::Get("LEVEL") + " " + std::to_string(play.PlayingLevel);
    // The normal title and the bonus offer each have their own caption, and both get the same
    // text, so swapping the roots needs no refresh.
    for (const auto& handle : levelLabels)
        if (Engine::Text* label = handle.Get()) label->SetText(caption);

    // A bonus level already unlocked by PlayBonusLevel goes straight to the normal title instead
    // of being offered again.
    SetBonusLevelTop(play.IsBonusLevel && !play.IsBonusLevelRvWatched);

    // The two play buttons share one spot in the layout, so exactly one of them is made active.
    const bool free = IsFreeBonusOffer();
    SetActive(bonusLevelPlayButton, !free);
    SetActive(bonusLevelFreePlayButton, free);
    // Hidden first in both cases. Only the advert offer brings it back, after the remote delay;
    // with free play it stays hidden.
    SetActive(bonusLevelNoThanksButton, false);
    if (!free)
        if (Engine::Button* b = bonusLevelNoThanksButton.Get())
            ShowAfterRealtime(b->GetGameObject(), RemoteConfigManager::next_button_delay());
}

void TopUI::OnTempLevelupClick() {
    HapticManager::ImpactMedium();
    // The advert can outlast the title, so the callback keeps a handle and checks it when the
    // advert closes.
    Engine::Handle<TopUI> self(this);
    AdManager::ShowRewardedAd_TempLevelup([self](bool rewarded) {
        TopUI* title = self.Get();
        if (!rewarded || !title) return;
        // A count other than 0 also fails the test in Start, so the offer does not return while
        // the units are held.
        PlayData::Instance().TempLevelupUnit = RemoteConfigManager::temp_levelup_unit();
        SetActive(title->tempLevelupButton, false);
    });
}

void TopUI::OnBonusLevelPlayClick() {
    HapticManager::ImpactMedium();
    Engine::Handle<TopUI> self(this);
    AdManager::ShowRewardedAd_BonusLevel([self](bool rewarded) {
        // Needs both a reward and a living title. An advert closed early leaves the offer up to be
        // tried again.
        if (TopUI* title = self.Get(); rewarded && title) title->PlayBonusLevel();
    });
}

// Does not start the level: it records the unlock and brings back the normal title, whose
// background again waits for the touch. IsBonusLevel stays set, unlike after a refusal, which
// clears it.
void TopUI::PlayBonusLevel() {
    PlayData::Instance().IsBonusLevelRvWatched = true;
    SetBonusLevelTop(false);
}

void TopUI::ShowSettingDialog() {
    // With no live DialogManager the tap does nothing more.
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowSettingDialog();
}

}  // namespace Zumbra::UI
