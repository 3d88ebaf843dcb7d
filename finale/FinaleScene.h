// FinaleScene: adds the finale to a main scene that game/MainScene has built: the result director,
// pointed at the scene's camera rig. Not the run: the level itself is built below, in game/, which
// knows nothing of the finale. Call it right after BuildMainScene, in the same scene builder.
#pragma once

#include "engine/scene/Scene.h"

namespace Zumbra::Game {

void BuildFinale(Engine::Scene& scene);

}  // namespace Zumbra::Game
