// GameOverUI: the retry delay, the skip advert and the two ways out.
#include "ui/GameOverUI.h"

#include "core/GameEventManager.h"
#include "core/RemoteConfigManager.h"
#include "engine/scene/GameObject.h"
#include "services/AdManager.h"
#include "services/HapticManager.h"

namespace Zumbra::UI {

// Wires both buttons when the screen starts, and either choice ends in the same delayed hide.
// Retry gets there directly, while skip waits for the advert's result and gives up without a
// reward. On a reward the Skip event goes out before the hide is scheduled.
void GameOverUI::Start() {
    if (Engine::Button* retry = retryButton.Get()) {
        ShowAfterRealtime(retry->GetGameObject(), RemoteConfigManager::next_button_delay());
        retry->OnClickAsObservable().Subscribe([this] { OnRetryClick(); }).AddTo(Disposables());
    }
    if (Engine::Button* skip = skipButton.Get())
        skip->OnClickAsObservable().Subscribe([this] { OnSkipClick(); }).AddTo(Disposables());
}

void GameOverUI::OnSkipClick() {
    // The advert may close after this screen is gone, so its callback holds a handle and looks the
    // screen up again instead of using a captured pointer.
    Engine::Handle<GameOverUI> self(this);
    AdManager::ShowRewardedAd_LevelSkip([self](bool rewarded) {
        GameOverUI* screen = self.Get();
        if (!rewarded || !screen) return;
        HapticManager::ImpactMedium();
        GameEventManager::Notify(GameEvent::Skip);
        screen->HideAfterRealtime(HideDelay, true);
    });
}

void GameOverUI::OnRetryClick() {
    HapticManager::ImpactMedium();
    HideAfterRealtime(HideDelay, true);
}

}  // namespace Zumbra::UI
