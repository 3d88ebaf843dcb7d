// GameClearStandInUI: caption, coins, and the delayed next button.
#include "ui/GameClearStandInUI.h"

#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaturatingMath.h"
#include "core/SaveData.h"
#include "engine/scene/GameObject.h"
#include "services/HapticManager.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra::UI {

// Fills the level-clear captions once and offers a single way on. Start delays the next button and
// listens for its click; the click locks the button, refreshes the coin counter's figure and
// schedules Hide(true). The coin sum goes through SaturatingMath because a plain int addition is
// undefined when it overflows.
int GameClearStandInUI::GetCoinCount() {
    const PlayData& play = PlayData::Instance();
    return SaturatingMath::Add(play.GetBlood(), play.BloodDropCount());
}

void GameClearStandInUI::Start() {
    if (Engine::Text* label = levelLabel.Get())
        label->SetText(LocalizeTextMaster::Get("LEVEL") + " " +
                       std::to_string(PlayData::Instance().PlayingLevel));
    if (Engine::Text* label = coinLabel.Get()) label->SetText("+" + std::to_string(GetCoinCount()));
    if (Engine::Button* next = nextButton.Get()) {
        ShowAfterRealtime(next->GetGameObject(), RemoteConfigManager::next_button_delay());
        next->OnClickAsObservable().Subscribe([this] { OnNextButtonClick(); }).AddTo(Disposables());
    }
}

void GameClearStandInUI::OnNextButtonClick() {
    // Locked first, so a second tap in the 0.1 seconds before the hide does not run this again.
    if (Engine::Button* next = nextButton.Get()) next->SetInteractable(false);
    HapticManager::ImpactMedium();
    // The coin counter shows the saved coins from here on.
    PlayData::Instance().DisplayCoin = SaveData::Coin();
    HideAfterRealtime(HideDelay, true);
}

}  // namespace Zumbra::UI
