// TitleStandInUI: caption, boss title, and the touch that starts the level.
#include "ui/TitleStandInUI.h"

#include "core/PlayData.h"
#include "core/SceneObjectExtensions.h"
#include "engine/ui/PointerEventTrigger.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra::UI {

void TitleStandInUI::Start() {
    // Everything below is read once, when the title starts; a later change of PlayData does not
    // reach the caption or the boss title.
    const PlayData& play = PlayData::Instance();
    if (Engine::GameObject* title = bossLevelTitle.Get()) title->SetActive(play.IsBossLevel());
    if (Engine::Text* label = levelLabel.Get())
        label->SetText(LocalizeTextMaster::Get("LEVEL") + " " + std::to_string(play.PlayingLevel));
    if (Engine::Graphic* touch = background.Get()) {
        // Uses the trigger already on the background if there is one, so the object does not
        // collect a second.
        auto& trigger =
            SceneObjectExtensions::GetOrAddComponent<Engine::PointerEventTrigger>(touch->GetGameObject());
        trigger.OnPointerDownAsObservable()
            .Subscribe([this](const Engine::PointerEventData&) {
                // A press reported when the title is already inactive must not hide it a second
                // time.
                if (GetGameObject().ActiveSelf()) Hide();
            })
            .AddTo(Disposables());
    }
}

}  // namespace Zumbra::UI
