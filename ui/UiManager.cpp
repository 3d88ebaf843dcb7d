// UiManager: the switching table, subscribed in the order the screens rely on.
#include "ui/UiManager.h"

#include <functional>

#include "core/GameEventManager.h"
#include "core/SceneManager.h"
#include "skin/SkinUnlockUtility.h"
#include "ui/ReviewManager.h"

namespace Zumbra::UI {

namespace {
// An empty handle is skipped, which is what lets a screen be left out.
void Show(const Engine::Handle<UiBase>& screen) {
    if (UiBase* s = screen.Get()) s->Show();
}
// This is the full Hide, so the screen's OnHideAsObservable() subscribers run before it is
// deactivated.
void Hide(const Engine::Handle<UiBase>& screen) {
    if (UiBase* s = screen.Get()) s->Hide();
}
}  // namespace

void UiManager::AfterGameClear() {
    // The order matters: GoToSkinUnlock() acts, so it is called only once both checks have passed.
    // When it returns false, control falls through to the reload.
    if (Skin::SkinUnlockUtility::IsSkinGaugeFull() && !Skin::SkinUnlockUtility::IsAllUnlocked() &&
        SceneManager::GoToSkinUnlock())
        return;
    SceneManager::Reload();
}

void UiManager::Start() {
    using enum GameEvent;
    auto& bag = Disposables();
    GameEventManager::OnReceivedAsObservable(GameEvent::Start)
        .Subscribe([this] {
            Hide(coinCounter);
            Show(inGame);
        })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable(BloodSucking).Subscribe([this] { Show(getBlood); }).AddTo(bag);
    // Each Result row waits for the first GameOver (GameClear) of the scene, then reacts to every
    // Result after it.
    auto resultRow = [&bag](GameEvent first, bool& published, std::function<void()> action) {
        // The handlers keep a reference to `published` after this call returns, so it must be a
        // member of the manager, never a local variable.
        GameEventManager::OnReceivedAsObservable(first)
            .Subscribe([&published] { published = true; })
            .AddTo(bag);
        GameEventManager::OnReceivedAsObservable(Result)
            .Subscribe([&published, action = std::move(action)] {
                // The flag is never cleared; a new level starts with a new manager.
                if (published) action();
            })
            .AddTo(bag);
    };
    resultRow(GameOver, _gameOverPublished, [this] {
        Hide(inGame);
        Show(gameOver);
    });
    resultRow(GameClear, _gameClearPublished, [this] {
        Hide(inGame);
        Show(gameClear);
        // The counter was hidden when the level started, so it has to be shown again here.
        Show(coinCounter);
        Show(getBlood);
    });
    // The handles are read once, here: a screen assigned after Start() would be shown but its hide
    // would lead nowhere.
    if (UiBase* s = top.Get())
        s->OnHideAsObservable().Subscribe([] { GameEventManager::Notify(GameEvent::Start); }).AddTo(bag);
    if (UiBase* s = gameClear.Get()) s->OnHideAsObservable().Subscribe([] { AfterGameClear(); }).AddTo(bag);
    if (UiBase* s = gameOver.Get())
        s->OnHideAsObservable().Subscribe([] { SceneManager::Reload(); }).AddTo(bag);

    // Shown last, when every subscription is in place, so that no hide of the title can go
    // unheard.
    Show(top);
    Show(coinCounter);
    RequestReviewIfNeed();
}

void UiManager::RequestReviewIfNeed() {
    ReviewManager::RequestReviewIfNeed();
}

}  // namespace Zumbra::UI
