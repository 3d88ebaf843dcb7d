// GaugeVisibility: brings a finale gauge on screen between two game events (the goal gauge from
// GoalGaugeStart to GoalGaugeEnd, the tap gauge from BloodSucingTapStart to BloodSuckingTapEnd) and
// takes it away again. Not the gauge: it only shows and hides its object. A component on an object
// that stays active (the screens' canvas); subscribed when it starts, for its object's life. Main
// thread only.
#pragma once

#include "core/GameEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zumbra::UI {

class GaugeVisibility : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> gauge;
    GameEvent showOn = GameEvent::GoalGaugeStart;
    GameEvent hideOn = GameEvent::GoalGaugeEnd;

protected:
    void Start() override;
};

}  // namespace Zumbra::UI
