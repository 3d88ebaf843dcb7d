// TopUILayout: builds the title screen in code: the touch background, the normal title (caption,
// boss title, area strip, settings and skin buttons, the extra-units offer, the two upgrade
// buttons) and the bonus offer, hidden until UiManager shows it. Not the behaviour: TopUI,
// RVButton and the level-up buttons have it. Canvas units of the 1080 x 1920 reference. Main
// thread only.
#pragma once

#include "engine/scene/Transform.h"
#include "ui/TopUI.h"

namespace Zumbra::UI {

// Object names the bot and the tests look for.
struct TopUINames {
    static constexpr const char* StartUnitLevelUp = "StartUnitLevelUp";
    static constexpr const char* EarningLevelUp = "EarningLevelUp";
};

TopUI& BuildTopUI(Engine::Transform& canvas);

}  // namespace Zumbra::UI
