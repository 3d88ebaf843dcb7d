// SkinGaugeUI: the skin gauge on the level-clear screen: the picture of the skin the gauge fills
// for (its dark silhouette, with the coloured picture filled over it from the bottom) and the gauge
// as a percentage. When it first runs it shows the gauge as it was when the level started, then one
// second later counts to the saved gauge over one second. Hidden for good once every gauge skin is
// owned. Not the gauge's rules: skin/SkinUnlockUtility has them. Main thread only.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

class SkinGaugeUI : public Engine::Component {
public:
    static constexpr float CountDelay = 1;     // seconds before the count starts
    static constexpr float CountDuration = 1;  // seconds of the count

    Engine::Handle<Engine::Image> baseImage;  // the silhouette
    Engine::Handle<Engine::Image> fillImage;  // the picture, filled from the bottom by the gauge
    Engine::Handle<Engine::Text> percentLabel;

    // The pictures of the saved target skin.
    void UpdateImage();
    // Shows the gauge value t (0 to 1).
    void UpdateGauge(float t);

    // "34%" for 1/3: the thousandths, truncated, in tenths of a percent, rounded up.
    static std::string FormatPercent(float t);

protected:
    void Start() override;

private:
    Engine::Tweens::Tween _count;
};

}  // namespace Zumbra::UI
