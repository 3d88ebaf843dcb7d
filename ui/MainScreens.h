// MainScreens: builds the screens of the main scene in code: one canvas over the world holding the
// title, the in-game screen, the game-over screen and the level-clear screen
// the blood-gain display, the coin counter and the finale gauges, all hidden, and the UiManager
// that shows them as the level goes. Not the screens' behaviour: each screen's class has it. Called
// once by the main scene's builder, after the level lifecycle exists. Main thread only.
#pragma once

#include "ui/UiManager.h"

namespace Zumbra::UI {

// Object names the bot and the tests look for.
struct MainScreenNames {
    static constexpr const char* Canvas = "ScreensCanvas";
    static constexpr const char* Retry = "Retry";
    static constexpr const char* Skip = "Skip";
    static constexpr const char* Next = "Next";
};

UiManager& BuildMainScreens();

}  // namespace Zumbra::UI
