// SkinGaugeUI: pictures of the target skin and the count from the level's start to now.
#include "ui/SkinGaugeUI.h"

#include <cmath>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "skin/SkinConditionManager.h"
#include "skin/SkinUnlockUtility.h"

namespace Zumbra::UI {

// Turns a gauge value into whole percent by way of thousandths, so a value just above a whole
// percent rounds up: 0.123 gives 123, then 12.3, then "13%". Less than one thousandth shows as
// "0%".
std::string SkinGaugeUI::FormatPercent(float t) {
    // Truncation drops float noise before the rounding up. 0.1f is a little over 0.1 and gives
    // 100.0000015; kept whole, that would round up to 11%, but truncated to 100 it gives 10%.
    const double thousandths = std::trunc(static_cast<double>(t) * 1000);
    return std::to_string(static_cast<int>(std::ceil(thousandths * 0.1))) + "%";
}

void SkinGaugeUI::UpdateImage() {
    const Skin::ENUM_SKIN target = SaveData::NextUnlockSkin();
    if (Engine::Image* image = baseImage.Get()) image->SetSprite(Skin::SkinConditionManager::GetGaugeBaseAddress(target));
    if (Engine::Image* image = fillImage.Get()) image->SetSprite(Skin::SkinConditionManager::GetGaugeFillAddress(target));
}

void SkinGaugeUI::UpdateGauge(float t) {
    if (Engine::Text* label = percentLabel.Get()) label->SetText(FormatPercent(t));
    if (Engine::Image* image = fillImage.Get()) image->SetFillAmount(t);
}

void SkinGaugeUI::Start() {
    if (Skin::SkinUnlockUtility::IsAllUnlocked()) {
        GetGameObject().SetActive(false);
        // Leaving here keeps _count unset, so no count runs for a hidden gauge.
        return;
    }
    UpdateImage();
    const float from = PlayData::Instance().SkinGaugeBefore;
    const float to = SaveData::SkinGauge();
    // Drawn at once, because the count waits CountDelay seconds and the label and fill need the
    // old value until then.
    UpdateGauge(from);
    // Linked to the widget's object, so the setter never reaches a destroyed widget.
    _count = Engine::Tweens::To([from] { return from; }, [this](float v) { UpdateGauge(v); }, to, CountDuration)
                 .SetDelay(CountDelay)
                 .SetLink(GetGameObject())
                 .OnComplete([this, to] { UpdateGauge(to); });
}

}  // namespace Zumbra::UI
