// SkinUnlockScene: builds the skin unlock scene ("SkinUnlock") in code: an opaque backdrop, the
// offer view (the offered skin's picture, Collect with its advert tag, the "Lose it" link under it)
// and the reward view (the new skin's picture, Next), the camera and light of the scene, and the
// conductor that runs it. Not the behaviour: SkinUnlockSceneConductor has it. Canvas units of the
// 1080 x 1920 reference. Main thread only.
#pragma once

#include "engine/scene/Scene.h"

namespace Zumbra::UI {

// Object names the bot and the tests look for.
struct SkinUnlockNames {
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
