// GaugeLayout: how the finale's gauges are built in code: a half dial of coloured zones, a needle
// that an Animator swings with a clip from the content, and the goal and tap gauges that come on
// screen during their phases. Not the gauges' behaviour (GoalGauge, BloodSuckingGauge,
// MultiplyGaugeUI) nor their motion (the clips under Animations/Gauges). Canvas units of the
// 1080 x 1920 reference. Main thread only.
#pragma once

#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

struct DialZone {
    float halfAngle;  // degrees either side of upright
    Engine::Color color;
};

struct GaugeLayout {
    static constexpr const char* MultiplyNeedleClip = "Animations/Gauges/MultiplyNeedle";
    static constexpr const char* GoalArrowClip = "Animations/Gauges/GoalArrow";

    // The upper half of a dial of `radius` centred at `anchor` (+ `offset`): a dark plate and the
    // zones, widest first, as a ring from `inner` (a fraction of the radius) out.
    static Engine::GameObject& Dial(Engine::Transform& parent, const Engine::Vector2& anchor,
                                    const Engine::Vector2& offset, float radius,
                                    std::initializer_list<DialZone> zones, float inner);
    // A needle at the dial's centre, swung by the "Swing" state playing `clip`; a missing clip
    // leaves it upright. The hub is drawn over it.
    static Engine::Animator& Needle(Engine::GameObject& dial, const char* clip, float length,
                                    const Engine::Color& color);
    // The goal gauge and the tap gauge, hidden, each shown during its phase by a GaugeVisibility on
    // `canvas` (an object that stays active).
    static void BuildFinaleGauges(Engine::Transform& canvas);
};

}  // namespace Zumbra::UI
