// TopUI: the title of a level, up from the level's load until the first touch: the level caption
// (a boss title on boss levels), the settings and skin buttons, the extra-units offer every second
// level for an advert, and on a bonus level first the bonus offer (play it after an advert, or for
// free where that is switched on, or decline it). A pointer going down on the background hides the
// title, and UiManager then starts the level. Not the upgrade buttons (LevelUpButtonBase) or the
// coin counter, which sit on it. Set up the first time it is shown; everything it starts ends with
// its object. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/RVButton.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class TopUI : public UiBase {
public:
    Engine::Handle<Engine::GameObject> normalLevelRoot;     // the normal title
    Engine::Handle<Engine::GameObject> bonusLevelRoot;      // the bonus offer
    Engine::Handle<Engine::Graphic> background;             // full-screen; a touch on it starts the level
    std::vector<Engine::Handle<Engine::Text>> levelLabels;  // each shows "Level 7"
    Engine::Handle<Engine::Button> settingButton;
    Engine::Handle<Engine::Button> skinSelectButton;
    Engine::Handle<RVButton> tempLevelupButton;         // extra start units for an advert
    Engine::Handle<Engine::Text> tempLevelupUnitLabel;  // "+20"
    Engine::Handle<RVButton> bonusLevelPlayButton;      // the bonus level after an advert
    Engine::Handle<Engine::Button> bonusLevelFreePlayButton;
    Engine::Handle<Engine::Button> bonusLevelNoThanksButton;
    Engine::Handle<Engine::GameObject> bossLevelTitle;  // shown only on boss levels
    // The level, the boss title and the area strip; on a boss level BossHeadingDrop canvas units
    // lower, so the boss flying above them shows whole under the top of the screen.
    Engine::Handle<Engine::RectTransform> heading;
    static constexpr float BossHeadingDrop = 150;

    // The bonus offer instead of the normal title (the background then takes no touch), or back.
    void SetBonusLevelTop(bool isEnabled);
    // Whether the bonus level may be played without an advert on this level.
    static bool IsFreeBonusOffer();

protected:
    void Start() override;

private:
    // Opens the settings dialog through the live DialogManager (dropped while a dialog shows).
    static void ShowSettingDialog();
    void OnTempLevelupClick();
    void OnBonusLevelPlayClick();
    void PlayBonusLevel();
};

}  // namespace Zumbra::UI
