// GameClearUI: the needle, the two ways on and the count-up.
#include "ui/GameClearUI.h"

#include <string>

#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaturatingMath.h"
#include "core/SaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "services/AdManager.h"
#include "services/HapticManager.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra::UI {

// Runs the choice between multiplying the level's coins for a rewarded advert and going on without
// it. Start wires both buttons and delays the next one; LateUpdate keeps the multiply label in
// step with the needle until a click stops it. Both ways meet in CountUpCoinAndHide, which reads
// the saved coins, so the extra coins must be saved before it runs.
int GameClearUI::GetMultipliedCoinCount() const {
    const MultiplyGaugeUI* gauge = multiplyGauge.Get();
    // Without a gauge the multiplier is 1. With 120 level coins and a multiplier of 3 the result
    // is 360, of which the advert's callback adds 360 - 120 = 240 to the saves.
    return SaturatingMath::Mul(PlayData::Instance().LevelCoins(), gauge ? gauge->GetMultiplier() : 1);
}

void GameClearUI::UpdateMultiplyButtonLabel() {
    if (Engine::Text* label = multiplyButtonLabel.Get())
        label->SetText("+" + std::to_string(GetMultipliedCoinCount()));
}

void GameClearUI::SetButtonEnabled(bool enabled) {
    for (const auto& button : {multiplyButton, nextButton})
        if (Engine::Button* b = button.Get()) b->SetEnabled(enabled);
}

void GameClearUI::SetButtonActive(bool active) {
    // Hidden for good (a watched multiplication): the next button must not come back after its delay.
    if (!active) _nextDelay.Kill();
    for (const auto& button : {multiplyButton, nextButton})
        if (Engine::Button* b = button.Get()) b->GetGameObject().SetActive(active);
}

void GameClearUI::Start() {
    if (Engine::Text* label = levelLabel.Get())
        label->SetText(LocalizeTextMaster::Get("LEVEL") + " " +
                       std::to_string(PlayData::Instance().PlayingLevel));
    UpdateMultiplyButtonLabel();
    // A tap while no advert is ready is dropped by the filter, before the buttons are disabled or
    // the needle is stopped.
    if (Engine::Button* multiply = multiplyButton.Get())
        multiply->OnClickAsObservable()
            .Where([](Engine::Rx::Unit) { return AdManager::IsRewardedAdReady(); })
            .Subscribe([this] { OnMultiplyButtonClick(); })
            .AddTo(Disposables());
    if (Engine::Button* next = nextButton.Get()) {
        next->OnClickAsObservable().Subscribe([this] { OnNextButtonClick(); }).AddTo(Disposables());
        next->GetGameObject().SetActive(false);
        // The timer is linked to the screen's object, not the button's, so the button is looked up
        // again through a handle when the delay ends.
        Engine::Handle<Engine::GameObject> shown(next->GetGameObject());
        _nextDelay = Engine::Tweens::DelayedCall(RemoteConfigManager::next_button_delay(), [shown] {
                         if (Engine::GameObject* o = shown.Get()) o->SetActive(true);
                     }).SetLink(GetGameObject());
    }
}

void GameClearUI::LateUpdate() {
    // After the animators have moved the needle this frame.
    if (const MultiplyGaugeUI* gauge = multiplyGauge.Get(); gauge && gauge->IsPlaying())
        UpdateMultiplyButtonLabel();
}

void GameClearUI::OnMultiplyButtonClick() {
    SetButtonEnabled(false);
    // The callback reads the multiplier again to work out the payment, so the needle has to stay
    // still from here for the amount paid to match the label.
    if (MultiplyGaugeUI* gauge = multiplyGauge.Get()) gauge->SetIsPlaying(false);
    UpdateMultiplyButtonLabel();  // the amount the needle stopped at
    HapticManager::ImpactMedium();
    Engine::Handle<GameClearUI> self(this);
    // The advert closes later, when the screen may be gone; the handle then gives null and the
    // callback does nothing.
    AdManager::ShowRewardedAd_CoinMultiplication([self](bool rewarded) {
        GameClearUI* screen = self.Get();
        if (!screen) return;
        if (!rewarded) {
            screen->SetButtonEnabled(true);
            if (MultiplyGaugeUI* gauge = screen->multiplyGauge.Get()) gauge->SetIsPlaying(true);
            return;
        }
        // The base was added when the level was cleared; the rest of the product comes now.
        SaveData::AddCoin(
            SaturatingMath::Sub(screen->GetMultipliedCoinCount(), PlayData::Instance().LevelCoins()));
        (void)SaveData::Flush();
        screen->SetButtonActive(false);
        // Holds the handle instead of the screen pointer, since the burst may call it some time
        // later.
        auto countUp = [self] {
            if (GameClearUI* s = self.Get()) s->CountUpCoinAndHide(0.8f);
        };
        if (CoinGetEffect* effect = screen->coinGetEffect.Get(); effect && effect->coinNum > 0)
            effect->Play(countUp);
        else
            countUp();  // no burst to wait for
    });
}

void GameClearUI::OnNextButtonClick() {
    // Disables both buttons, so neither can start a second way out during the short wait.
    SetButtonEnabled(false);
    HapticManager::ImpactMedium();
    CountUpCoinAndHide(0.1f);
}

void GameClearUI::CountUpCoinAndHide(float duration) {
    PlayData::Instance().DisplayCoin = SaveData::Coin();
    HideAfterRealtime(duration, true);
}

}  // namespace Zumbra::UI
