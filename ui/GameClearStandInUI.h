// GameClearStandInUI: the level-clear screen until the full one (coin multiplier, coin burst) is
// built: "Level clear", the level caption, the coins the level paid, and a next button that appears
// after the remote next_button_delay (seconds of real time) and ends the screen with Hide(true), so
// that UiManager goes on. Set up the first time it is shown. Main thread only.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class GameClearStandInUI : public UiBase {
public:
    static constexpr float HideDelay = 0.1f;  // seconds of real time from the click to Hide(true)

    Engine::Handle<Engine::Text> levelLabel;  // "Level 7"
    Engine::Handle<Engine::Text> coinLabel;   // "+123"
    Engine::Handle<Engine::Button> nextButton;

    // The coins the level paid: its blood plus the drops collected.
    static int GetCoinCount();

protected:
    void Start() override;

private:
    void OnNextButtonClick();
};

}  // namespace Zumbra::UI
