// GaugeNeedle: draws a gauge's needle or arrow at the angle of its object. The UI does not draw
// rotations, so the needle is a row of dots (its children, hub first) laid out each frame along the
// object's local rotation about z (0 is upright; positive turns to the left, as angles do). Not the
// motion: an Animator turns the object. A component on the needle's object; main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Zumbra::UI {

class GaugeNeedle : public Engine::Component {
public:
    float length = 300;                               // canvas units from the pivot to the tip
    std::vector<Engine::Handle<Engine::Image>> dots;  // children of the object, from the hub out

    // Places the dots at the object's angle now (it also runs in every late update, after the
    // animators).
    void Place();

protected:
    void LateUpdate() override { Place(); }
};

}  // namespace Zumbra::UI
