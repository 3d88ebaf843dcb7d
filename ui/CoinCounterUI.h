// CoinCounterUI: the coin count in the corner of the level's screens. It shows PlayData.DisplayCoin
// and, when that changes, counts from the old value to the new one over AnimDuration (the saved
// coins may run ahead of it). A new change finishes a running count at once and counts on from its
// end. Not the saved coins: whoever changes them sets DisplayCoin. A screen (UiBase); its count ends
// with it. Main thread only.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class CoinCounterUI : public UiBase {
public:
    static constexpr float AnimDuration = 0.3f;  // seconds of game time a count takes

    Engine::Handle<Engine::Text> coinLabel;
    Engine::Handle<Engine::GameObject> icon;  // the coin icon the coin bursts fly to

    // Where the icon is, in canvas units (the UI's world space).
    Engine::Vector3 IconPosition() const;

    void UpdateLabel(int coin);
    // Counts from `prev` to `cur`; a count still running jumps to its end first.
    void UpdateLabel(int prev, int cur);
    bool IsCounting() const { return _tween.IsActive(); }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Tweens::Tween _tween;  // the running count, or none
    int _seen = 0;                 // the DisplayCoin last counted to
};

}  // namespace Zumbra::UI
