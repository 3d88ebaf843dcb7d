// MultiplyGaugeUI: the scale's marks and the reading of the needle.
#include "ui/MultiplyGaugeUI.h"

#include <cmath>
#include <string>

#include "core/RemoteConfigManager.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::UI {

namespace {
// An empty label is skipped, so a gauge may leave some marks unset.
void Mark(const Engine::Handle<Engine::Text>& label, int multiplier) {
    if (Engine::Text* text = label.Get()) text->SetText("x" + std::to_string(multiplier));
}
}  // namespace

// The marks are written once, from the same three configured values that MultiplierForAngle reads
// at each call.
void MultiplyGaugeUI::Start() {
    for (const auto& label : minMultiplierLabels)
        Mark(label, RemoteConfigManager::coin_multiplier_min());
    for (const auto& label : mediumMultiplierLabels)
        Mark(label, RemoteConfigManager::coin_multiplier_medium());
    Mark(maxMultiplierLabel, RemoteConfigManager::coin_multiplier_max());
}

bool MultiplyGaugeUI::IsPlaying() const {
    const Engine::Animator* animator = handleAnimator.Get();
    return animator && animator->Enabled();
}

void MultiplyGaugeUI::SetIsPlaying(bool playing) {
    if (Engine::Animator* animator = handleAnimator.Get()) animator->SetEnabled(playing);
}

float MultiplyGaugeUI::SignedAngleZ(const Engine::Transform& transform) {
    const float z = transform.LocalEulerAngles().z;  // [0, 360)
    // Folds the upper half turn to negative: 350 becomes -10, while 180 stays 180. Unfolded, a
    // needle 10 degrees off upright could read 350 and fall in the low zone.
    return z > 180 ? z - 360 : z;
}

int MultiplyGaugeUI::MultiplierForAngle(float degrees) {
    // Dropping the sign makes the zones symmetric. Each border belongs to the better zone: -11.5
    // gives the top value, 22 the medium one, 22.1 the low one.
    const float a = std::abs(degrees);
    if (a <= MaxMediumBorderAngle) return RemoteConfigManager::coin_multiplier_max();
    if (a <= MinMediumBorderAngle) return RemoteConfigManager::coin_multiplier_medium();
    return RemoteConfigManager::coin_multiplier_min();
}

int MultiplyGaugeUI::GetMultiplier() const {
    const Engine::Animator* animator = handleAnimator.Get();
    // Without an animator the angle counts as 0, upright.
    return MultiplierForAngle(animator ? SignedAngleZ(animator->GetTransform()) : 0);
}

}  // namespace Zumbra::UI
