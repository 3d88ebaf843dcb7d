// BloodSuckingGauge: the fill bar of the tap phase at the goal: every frame it shows
// PlayData.BloodSuckingRate as the fill and takes its colour from a gradient at that rate. Not the
// rate: the result director raises and lowers it. A component beside the bar; main thread only.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Zumbra::UI {

class BloodSuckingGauge : public Engine::Component {
public:
    struct ColorKey {
        float time;  // 0 to 1
        Engine::Color color;
    };

    Engine::Handle<Engine::Image> fillImage;  // a filled image
    std::vector<ColorKey> fillGradient;       // in time order; linear between keys

    // The gradient's colour at `t`: the first key's before it, the last key's after it, white when
    // there are no keys.
    Engine::Color Evaluate(float t) const;

protected:
    void Update() override;
};

}  // namespace Zumbra::UI
