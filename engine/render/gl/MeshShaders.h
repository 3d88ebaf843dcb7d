// MeshShaders: the GLSL 330 sources of the part shader (instanced primitives, sun, ambient, fog,
// gamma) and of the sky behind everything. Not the uniforms' values: Renderer sets those.
#pragma once

namespace Engine::Gfx::MeshShaders {

extern const char* const PartVertex;
extern const char* const PartFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;

}  // namespace Engine::Gfx::MeshShaders
