// LoadingScreen: builds the loading scene in code: a canvas with the game's name, a line of text
// and the spinning loading icon, and the LoadingScene component that waits and opens the main
// scene. Not the waiting itself (LoadingScene). The builder registered as "Loading". Main thread only.
#pragma once

#include "engine/scene/Scene.h"

namespace Zumbra::Loading {

void BuildLoadingScene(Engine::Scene& scene);

}  // namespace Zumbra::Loading
