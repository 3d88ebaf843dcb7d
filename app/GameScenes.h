// GameScenes: the game's build list of scenes, the same for the window and the headless runs:
// "Loading" (build index 0, the scene the application opens on), then "Main" (the level with its
// screens), then "SkinUnlock" (the offer of a full skin gauge). Not the scenes' contents: the
// builders in ui/loading, game/ and ui/ make those. Call once
// per Runtime, after the start-up hooks and before the first load. Main thread only.
#pragma once

#include "engine/Runtime.h"

namespace Swarm::App {

// Registers every component type content may place and the scenes above, in build order.
void RegisterScenes(Engine::Runtime& runtime);

// Asks for the scene the application opens on (the loading scene); it is built at the end of the
// next frame.
void OpenFirstScene(Engine::Runtime& runtime);

}  // namespace Swarm::App
