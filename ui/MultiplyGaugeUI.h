// MultiplyGaugeUI: the swinging needle of the level-clear screen and its scale. Where the needle
// stands gives the coin multiplier: the top value within 11.5 degrees of upright, the medium one
// within 22, the low one beyond. Not the needle's motion (an Animator state plays the swing clip on
// the needle's object) nor its drawing (GaugeNeedle). A component of the screen; main thread only.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class MultiplyGaugeUI : public Engine::Component {
public:
    static constexpr float MaxMediumBorderAngle = 11.5f;  // degrees: the top zone ends here
    static constexpr float MinMediumBorderAngle = 22;     // degrees: the medium zone ends here

    // Swings the needle; the local rotation about z of its object is the reading.
    Engine::Handle<Engine::Animator> handleAnimator;
    std::vector<Engine::Handle<Engine::Text>> minMultiplierLabels;
    std::vector<Engine::Handle<Engine::Text>> mediumMultiplierLabels;
    Engine::Handle<Engine::Text> maxMultiplierLabel;

    // The needle swings only while its animator is enabled.
    bool IsPlaying() const;
    void SetIsPlaying(bool playing);

    int GetMultiplier() const;
    // The multiplier for a needle at `degrees` (signed, either side of upright).
    static int MultiplierForAngle(float degrees);
    // The signed angle about z of a transform, in degrees in (-180, 180].
    static float SignedAngleZ(const Engine::Transform& transform);

protected:
    // The labels are filled when the gauge first runs: built in code, they are set after creation.
    void Start() override;
};

}  // namespace Zumbra::UI
