// GoalGauge: the rate under the arrow, fixed by a tap.
#include "finale/GoalGauge.h"

#include <cmath>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventTrigger.h"

namespace Zumbra::UI {

// The 90 degrees from +45 down to -45 are cut into nine steps of 10 degrees. Upright, 0 gives 45 /
// 90 * 9 = 4.5, so step 4 and rate 1.0; 30 gives 1.5, so step 1 and rate 0.4. At -45 the result is
// 9, one past the end, and is held to step 8.
float GoalGauge::RateForAngle(float degrees) {
    const float steps = std::floor(std::abs(degrees - AngleMax) / 90.0f / StepStride);
    const int last = static_cast<int>(RateSteps.size()) - 1;
    const int index = steps < 0 ? 0 : (steps > static_cast<float>(last) ? last : static_cast<int>(steps));
    return RateSteps[static_cast<std::size_t>(index)];
}

float GoalGauge::GetGoalGaugeRate() const {
    const Engine::Animator* a = arrow.Get();
    if (!a) return RateForAngle(0);
    const float z = a->GetTransform().LocalEulerAngles().z;  // [0, 360)
    // Brings the angle back to a signed one: 330 becomes -30, which lands on step 7, rate 0.4.
    return RateForAngle(z > 180 ? z - 360 : z);
}

void GoalGauge::Start() {
    if (Engine::Animator* a = arrow.Get()) a->SetSpeed(RemoteConfigManager::goal_gauge_speed());
    Engine::Graphic* area = background.Get();
    if (!area) return;
    Engine::GameObject& object = area->GetGameObject();
    auto* trigger = object.GetComponent<Engine::PointerEventTrigger>();
    if (!trigger) trigger = &object.AddComponent<Engine::PointerEventTrigger>();
    trigger->OnPointerClickAsObservable()
        .Subscribe([this](const Engine::PointerEventData&) {
            // Stored before the event goes out, so that its receivers read the new rate.
            PlayData::Instance().GoalGaugeRate = GetGoalGaugeRate();
            GameEventManager::Notify(GameEvent::GoalGaugeEnd);
        })
        .AddTo(Disposables());
}

}  // namespace Zumbra::UI
