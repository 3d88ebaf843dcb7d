// InGameUI: level label, progress, and the boss notices.
#include "ui/InGameUI.h"

#include <string>

#include "core/AnimatorExtensions.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/rx/Watch.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::UI {

// Sets the level number once, hides both boss notices, and from then on only reacts: progress
// moves the slider, the goal hides it, and each boss attack event shows the notice of its side.
// ShowNotice hides the notice again when its animation completes. Each widget is looked up through
// its handle at the time of use, so a missing one is skipped.
void InGameUI::Start() {
    if (Engine::Text* label = levelLabel.Get())
        label->SetText(std::to_string(PlayData::Instance().PlayingLevel));
    for (const auto* notice : {&bossNoticeL, &bossNoticeR})
        if (Engine::Animator* a = notice->Get()) a->GetGameObject().SetActive(false);

    auto& bag = Disposables();
    // Polls the value but passes on only changes, so the slider is not set again while progress
    // stands still.
    Engine::Rx::ObserveEveryValueChanged(*this, [] { return PlayData::Instance().Progress(); })
        .Subscribe([this](float progress) {
            if (Engine::Slider* slider = progressSlider.Get()) slider->SetValue(progress);
        })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal)
        .Subscribe([this] {
            if (Engine::Slider* slider = progressSlider.Get()) slider->GetGameObject().SetActive(false);
        })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable(GameEvent::BossLeftAttack)
        .Subscribe([this] { ShowNotice(bossNoticeL); })
        .AddTo(bag);
    GameEventManager::OnReceivedAsObservable(GameEvent::BossRightAttack)
        .Subscribe([this] { ShowNotice(bossNoticeR); })
        .AddTo(bag);
}

void InGameUI::ShowNotice(const Engine::Handle<Engine::Animator>& notice) {
    Engine::Animator* animator = notice.Get();
    if (!animator) return;
    Engine::GameObject& object = animator->GetGameObject();
    object.SetActive(true);
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Playing from time 0 makes a second attack restart a notice that is still on screen, where
    // activating it again would change nothing.
    if (!state.name.empty()) animator->Play(state.name, 0, 0);
    // The callback holds a handle, so a completion after the notice is gone does nothing.
    Engine::Handle<Engine::GameObject> shown(object);
    AnimatorExtensions::OnComplete(*animator, *this, 0, [shown] {
        if (Engine::GameObject* o = shown.Get()) o->SetActive(false);
    });
}

}  // namespace Zumbra::UI
