// GetBloodUI: the count-up of the blood earned.
#include "ui/GetBloodUI.h"

#include <cmath>
#include <string>

#include "core/AppConst.h"
#include "core/PlayData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Zumbra::UI {

// Counts the earned blood up with a linear tween that calls UpdateLabel, and sets up the drops
// display once at the start. The blood is read from PlayData at every step, so a change during the
// count is picked up. For 5 blood, t = 0.5 gives 2.5 and shows 2.
void GetBloodUI::UpdateLabel(float t) {
    Engine::Text* label = getBloodLabel.Get();
    if (!label) return;
    const int blood = PlayData::Instance().GetBlood();
    // At the end the number itself, not a float's near miss of a large one.
    const double shown = t >= 1 ? blood : std::nearbyint(static_cast<double>(blood) * t);
    label->SetText("+ " + std::to_string(static_cast<long long>(shown)));
}

void GetBloodUI::Start() {
    const int count = PlayData::Instance().BloodDropCount();
    if (Engine::Text* drops = bloodDropLabel.Get()) drops->SetText(count > 0 ? "+ " + std::to_string(count) : std::string());
    if (Engine::GameObject* drops = bloodDrops.Get()) drops->SetActive(count > 0);
    // The width is taken off the current size, so this must run only once; a second pass would
    // narrow the pill again.
    if (Engine::RectTransform* pill = card.Get(); pill && count == 0)
        pill->SetSizeDelta(pill->SizeDelta() - Engine::Vector2(dropsWidth, 0));
    Engine::Handle<GetBloodUI> self(this);
    auto show = [self](float t) {
        if (GetBloodUI* screen = self.Get()) screen->UpdateLabel(t);
    };
    // Shows "+ 0" at once, without waiting for the tween's first step.
    UpdateLabel(0);
    Engine::Tweens::To([] { return 0.0f; }, show, 1.0f, AppConst::BloodSuckingDuration())
        .SetEase(Engine::Tweens::Ease::Linear)
        .SetLink(GetGameObject())
        .OnComplete([show] { show(1); });
}

}  // namespace Zumbra::UI
