// FramePasses: the one list of the passes drawn after the scene's meshes (particles, world-space
// text, the UI canvases), in drawing order. Every runner that draws the game (the window, the
// screenshot, tests, benchmarks) calls AddFramePasses once on its renderer, so a new pass is added
// here and nowhere else. Main thread, with the GL context current.
#pragma once

#include "engine/render/gl/Renderer.h"

namespace Engine::Gfx {

// Adds the game's passes to `renderer`, in the order they draw.
void AddFramePasses(Renderer& renderer);

}  // namespace Engine::Gfx
