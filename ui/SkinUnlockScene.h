// SkinUnlockScene: builds the skin unlock scene ("SkinUnlock") in code: an opaque backdrop behind
// the world, the offer view (a preview of the plain mosquito, the offered skin's icon, Collect with
// its advert tag, the "Lose it" link under it) and the reward view (a preview of the new skin,
// Next), the camera and light of the previews, and the conductor that runs it. Not the behaviour: SkinUnlockSceneConductor has it. Canvas units of the
// 1080 x 1920 reference. Main thread only.
#pragma once

#include "engine/scene/Scene.h"

namespace Zumbra::UI {

// Object names the bot and the tests look for.
struct SkinUnlockNames {
    static constexpr const char* Backdrop = "SkinUnlockBackdrop";
    static constexpr const char* Canvas = "SkinUnlockCanvas";
    static constexpr const char* Collect = "Collect";
    static constexpr const char* LoseIt = "LoseIt";
    static constexpr const char* Next = "SkinNext";
    static constexpr const char* Offer = "Offer";
    static constexpr const char* Reward = "Reward";
};

// The scene builder registered as "SkinUnlock".
void BuildSkinUnlockScene(Engine::Scene& scene);

}  // namespace Zumbra::UI
