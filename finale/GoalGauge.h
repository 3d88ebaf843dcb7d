// GoalGauge: the swinging arrow over a rated scale at the goal. A tap on its background fixes
// PlayData.GoalGaugeRate from where the arrow stands (1.0 upright, down to 0.2 at the ends) and
// publishes GoalGaugeEnd, which the result director waits for. Not the arrow's motion (an Animator
// plays the swing clip on the arrow's object, at goal_gauge_speed) nor what brings the gauge on
// screen. No state of its own: every tap writes the rate and publishes again. Main thread only.
#pragma once

#include <array>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Zumbra::UI {

class GoalGauge : public Engine::Component {
public:
    static constexpr float AngleMax = 45;  // degrees either side that the arrow swings to
    static constexpr std::array<float, 9> RateSteps{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    static constexpr float StepStride = 1.0f / RateSteps.size();

    Engine::Handle<Engine::Graphic> background;  // the tappable area
    Engine::Handle<Engine::Animator> arrow;      // its object's local rotation about z is the reading

    float GetGoalGaugeRate() const;
    // The rate for an arrow at `degrees` (signed). Readings past the scale's ends (at or below -45,
    // or at or above 135, which the swing never reaches) take the nearest end step.
    static float RateForAngle(float degrees);

protected:
    void Start() override;
};

}  // namespace Zumbra::UI
