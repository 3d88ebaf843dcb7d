// GetBloodUI: the blood-gain display of the finale: the blood the level earned, counted up from 0
// over BloodSuckingDuration while the units suck, and the blood drops collected on the way (their icon hidden when there were none). Counts
// once, the first time it is shown, and always ends on exactly PlayData.GetBlood. A screen (UiBase);
// its count ends with it. Main thread only.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class GetBloodUI : public UiBase {
public:
    Engine::Handle<Engine::Text> getBloodLabel;   // "+ 120"
    Engine::Handle<Engine::Text> bloodDropLabel;  // "+ 7", or nothing without drops
    Engine::Handle<Engine::GameObject> bloodDrops;  // the drop's icon and its label, hidden without drops
    Engine::Handle<Engine::RectTransform> card;     // the pill behind both; without drops
    float dropsWidth = 0;                            // it is this much narrower

    // Shows the blood earned scaled by `t` (0 to 1), rounded to the nearest, halves to even.
    void UpdateLabel(float t);

protected:
    void Start() override;
};

}  // namespace Zumbra::UI
