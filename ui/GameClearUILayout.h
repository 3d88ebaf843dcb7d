// GameClearUILayout: builds the level-clear screen (caption, multiplier dial, the multiply and next
// buttons, the coin burst, the skin gauge), the coin counter and the blood-gain display in code, all
// hidden until UiManager shows them. Not their behaviour: GameClearUI, CoinCounterUI, CoinGetEffect and
// GetBloodUI have it. Canvas units of the 1080 x 1920 reference. Main thread only.
#pragma once

#include "engine/scene/Transform.h"
#include "ui/CoinCounterUI.h"
#include "ui/GameClearUI.h"
#include "ui/GetBloodUI.h"

namespace Zumbra::UI {

// Object names the bot and the tests look for (the next button is MainScreenNames::Next).
struct GameClearNames {
    static constexpr const char* Multiply = "Multiply";
    static constexpr const char* SkinGauge = "SkinGauge";
};

CoinCounterUI& BuildCoinCounter(Engine::Transform& canvas);
GetBloodUI& BuildGetBlood(Engine::Transform& canvas);
// The coins of a multiplication fly to `counter`.
GameClearUI& BuildGameClear(Engine::Transform& canvas, CoinCounterUI& counter);

}  // namespace Zumbra::UI
