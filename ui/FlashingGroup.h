// FlashingGroup: makes a UI subtree flash while its object is active: the CanvasGroup on the object
// runs from full alpha to `minAlpha` and back, `period` seconds of real time a round trip. For
// warnings and prompts (the boss's notices, "tap to start"). Not an animation state: the notice's
// Animator keeps its own timing. Adds a CanvasGroup if the object has none. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Zumbra::UI {

class FlashingGroup : public Engine::Component {
public:
    float minAlpha = 0.35f;
    float period = 0.5f;  // seconds of real time, there and back

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tweens::Tween _tween;
};

}  // namespace Zumbra::UI
