// TitleStandInUI: the title screen until the full one (upgrades, offers, settings) is built: the
// level caption, a boss title on boss levels, the area strip, and a full-screen background whose
// first touch hides the title, so that UiManager starts the level. Not the upgrade shop. Set up the
// first time it is shown. Main thread only.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class TitleStandInUI : public UiBase {
public:
    Engine::Handle<Engine::Graphic> background;         // full-screen touch area
    Engine::Handle<Engine::Text> levelLabel;            // "Level 7"
    Engine::Handle<Engine::GameObject> bossLevelTitle;  // shown only on boss levels

protected:
    void Start() override;
};

}  // namespace Zumbra::UI
