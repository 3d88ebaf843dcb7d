// GameClearUI: the level-clear screen. The multiplier needle swings; the multiply button offers the
// level's coins times the needle's value for a rewarded advert (its label follows the needle), and
// the next button appears after next_button_delay (seconds of real time). A watched advert adds the
// extra coins and plays the coin burst; either way the coin counter then counts up to the saved
// coins and the screen says it is done with Hide(true), staying up until UiManager's scene change.
// An advert closed early gives the choice back with the needle swinging again. Set up the first
// time it is shown; everything it starts ends with its object. Main thread only.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CoinGetEffect.h"
#include "ui/MultiplyGaugeUI.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class GameClearUI : public UiBase {
public:
    Engine::Handle<CoinGetEffect> coinGetEffect;
    Engine::Handle<Engine::Text> levelLabel;  // "Level 7"
    Engine::Handle<MultiplyGaugeUI> multiplyGauge;
    Engine::Handle<Engine::Button> multiplyButton;
    Engine::Handle<Engine::Text> multiplyButtonLabel;  // "+360"
    Engine::Handle<Engine::Button> nextButton;

    // What a multiplication would pay in all: the level's coins (already added to the saves when
    // it was cleared) times the needle's multiplier.
    int GetMultipliedCoinCount() const;
    void UpdateMultiplyButtonLabel();
    // Both buttons stay where they are but answer no touch while disabled.
    void SetButtonEnabled(bool enabled);
    void SetButtonActive(bool active);

    void OnMultiplyButtonClick();
    void OnNextButtonClick();
    // The counter counts to the saved coins; `duration` seconds of real time later, Hide(true).
    void CountUpCoinAndHide(float duration);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Tweens::Tween _nextDelay;  // shows the next button after next_button_delay of real time
};

}  // namespace Zumbra::UI
