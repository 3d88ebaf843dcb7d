// FlashingGroup: a looping alpha tween while enabled.
#include "ui/FlashingGroup.h"

#include "core/SceneObjectExtensions.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Zumbra::UI {

// Runs a looping alpha tween on the object's CanvasGroup from OnEnable to OnDisable, and leaves
// the group at full alpha afterwards.
void FlashingGroup::OnCreate() {
    SceneObjectExtensions::GetOrAddComponent<Engine::CanvasGroup>(GetGameObject());
}

void FlashingGroup::OnEnable() {
    auto* group = GetGameObject().GetComponent<Engine::CanvasGroup>();
    if (!group) return;
    group->alpha = 1;
    // Ends the tween of an earlier enable, so that two never write the same alpha.
    _tween.Kill();
    // One leg is half the period: at 0.5, a quarter second down and a quarter back.
    _tween = Engine::Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                minAlpha, period * 0.5f)
                 .SetEase(Engine::Tweens::Ease::InOutQuad)
                 .SetLoops(-1, Engine::Tweens::LoopType::Yoyo)
                 .SetRealtime()
                 .SetLink(GetGameObject());
}

void FlashingGroup::OnDisable() {
    _tween.Kill();
    // The tween can stop anywhere between the two alphas.
    if (auto* group = GetGameObject().GetComponent<Engine::CanvasGroup>()) group->alpha = 1;
}

}  // namespace Zumbra::UI
