// SkinSelectLayout: builds the wardrobe scene in code: the preview stand with its camera and light,
// and one canvas (1080 x 1920 reference) inside the safe area holding Back, the title, the coin
// counter, the bonus button and the skin buttons in a grid on pages of the paged scroll view, with
// the page dots. Not their behaviour: SkinSelectSceneConductor and the buttons have it. Registered
// as the scene "SkinSelect" by app/GameScenes. Main thread only.
#pragma once

#include "engine/scene/Scene.h"
#include "ui/skins/SkinSelectSceneConductor.h"

namespace Zumbra::UI {

// Object names the bot and the tests look for; a skin's button is "Skin" followed by its name.
struct SkinSelectNames {
    static constexpr const char* Canvas = "SkinSelectCanvas";
    static constexpr const char* Back = "Back";
    static constexpr const char* Bonus = "BonusRV";
    static constexpr const char* Pages = "SkinPages";
    static constexpr const char* Preview = "PlayerSkinManager";
    static constexpr int Columns = 3;
    static constexpr int Rows = 3;
};

SkinSelectSceneConductor& BuildSkinSelectScene(Engine::Scene& scene);

}  // namespace Zumbra::UI
